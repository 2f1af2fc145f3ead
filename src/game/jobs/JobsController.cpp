/*
 * Runs the wheel popup from opening to leaving. Start prepares the wheel and the counters, then
 * Opening waits a second and allows spinning, with the onboarding overlay on the first visit or
 * the jobs panel and booster bar on later ones. After that SelectedCategory brings up the card,
 * ShowCategories puts card and wheel away, and Respin trades a booster for another spin.
 * PlayerPrefs carries the first-visit and first-job marks between runs, while booster counts are
 * read from CurrencyManager at each redraw.
 */
#include "game/jobs/JobsController.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "game/common/BoosterTypes.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobSpinnerController.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobsControllerOnboarding.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/PositionScript.h"
#include "game/ui/TextPopupScript.h"

namespace game {
namespace {

// Changes the height only: x and z of the target are those the object has at the moment of the
// call.
engine::Tweener SlideLocalY(engine::GameObject* go, float y, float seconds, engine::Ease ease) {
  engine::Vector3 to = go->transform()->localPosition();
  to.y = y;
  return engine::Tweens::MoveLocal(go->transform(), to, seconds).SetEase(ease);
}

}  // namespace

// A kRefreshPopup message redraws the counters, so a booster count changed elsewhere can reach the
// bar.
void JobsController::Awake() { Handle(Popup::kRefreshPopup, &JobsController::RefreshPopup); }

void JobsController::Start() {
  if (engine::PlayerPrefs::GetInt(kHasPlayedJobPref) == 0 && CloseButton) {
    // No way out before a first job is finished.
    engine::Destroy(CloseButton.get());
    // Cleared so that ShowCategories, which reactivates the button when it is set, leaves it gone.
    CloseButton = nullptr;
  }
  if (Spinner) Spinner->Setup();
  RefreshPopup();
  if (auto* popup = GetComponent<Popup>()) popup->AllowShow = true;
  if (Content) Content->SetActive(true);
  StartCoroutine(Opening());
}

// Spinning is enabled last, after InOnboarding has been decided, because that flag settles whether
// the spin lands on the fixed angle.
engine::Routine JobsController::Opening() {
  co_await Yielders::Get(static_cast<float>(kStartSeconds));
  if (Spinner) Spinner->gameObject()->SetActive(true);
  for (auto& o : PositionScripts)
    if (o)
      if (auto* p = o->GetComponent<PositionScript>()) p->SetInUpdate = false;
  InOnboarding = false;
  if (engine::PlayerPrefs::GetInt(kOnboardingPref) == 1) {
    if (TodaysJobsContainer) TodaysJobsContainer->SetActive(true);
    if (BoosterContainer) BoosterContainer->SetActive(true);
  } else {
    // The visit is marked before the overlay has played, so leaving halfway still counts and the
    // next opening takes the other branch. The panel and the booster bar are not activated on this
    // path.
    engine::PlayerPrefs::SetInt(kOnboardingPref, 1);
    OnboardingClosed();
    InOnboarding = true;
    if (Onboarding) Onboarding->gameObject()->SetActive(true);
  }
  if (Spinner) Spinner->EnableSpin();
}

void JobsController::RefreshCounter(const std::string& type) {
  for (auto& c : Counters) {
    if (c.type != type) continue;
    const int64_t count = CurrencyManager::GetBoosters(type);
    // A count of 3 shows "3" without the plus; 0 or a negative count hides the amount and shows
    // the plus instead.
    const bool none = count < 1;
    if (c.AmountText) c.AmountText->text = none ? "0" : std::to_string(count);
    if (c.AmountContainer) c.AmountContainer->SetActive(!none);
    if (c.PlusContainer) c.PlusContainer->SetActive(none);
  }
}

void JobsController::RefreshPopup() {
  for (const char* type :
       {BoosterTypes::BoosterRespin, BoosterTypes::BoosterMagnet, BoosterTypes::Booster5050,
        BoosterTypes::BoosterFreeze, BoosterTypes::BoosterBullseye, BoosterTypes::BoosterSwapJobs})
    RefreshCounter(type);
}

void JobsController::SelectedCategory(int64_t categoryId) {
  if (!SelectedJobOverlayContainer) return;
  // The card is activated before SetCategory, so it is already live when it gets its category.
  SelectedJobOverlayContainer->gameObject()->SetActive(true);
  SelectedJobOverlayContainer->SetCategory(categoryId);
}

void JobsController::EnableRespin() {
  if (Spinner) Spinner->EnableRespin();
}

void JobsController::ShowCategories() {
  if (SelectedJobOverlayContainer) SelectedJobOverlayContainer->gameObject()->SetActive(false);
  // The spin hid the way out; with the spinner gone it must come back, or a
  // start refused for energy leaves the player nothing to tap.
  if (CloseButton) CloseButton->SetActive(true);
  if (Spinner) {
    // The popup may be destroyed during the slide, so the callback keeps a checked reference to
    // the wheel's object and does not touch this controller. The wheel is deactivated only once it
    // has reached its hidden height.
    engine::Ref<engine::GameObject> spinner = Spinner->gameObject();
    SlideLocalY(spinner.get(), kSpinnerHiddenY, kSlideSeconds, engine::Ease::InSine)
        .OnComplete([spinner] {
          if (spinner) spinner->SetActive(false);
        });
  }
  if (Content) SlideLocalY(Content.get(), 0, kSlideSeconds, engine::Ease::OutSine);
}

void JobsController::Skip() {
  // The question can outlive the popup; answering yes after that finds self empty and does
  // nothing.
  engine::Ref<JobsController> self(this);
  TextPopupScript::Show(
      TrekvaleManager::GetTranslatedTerm(kSkipTitle), TrekvaleManager::GetTranslatedTerm(kSkipText),
      TrekvaleManager::GetTranslatedTerm(kYes),
      [self] {
        if (self) self->ClosePopup();
      },
      TrekvaleManager::GetTranslatedTerm(kNo), [] {});
}

// Closes through the popup stack when the stack holds this popup. The object is destroyed directly
// when the stack does not list it, or still lists it after being asked to close it.
void JobsController::ClosePopup() {
  engine::GameObject* root = gameObject();
  PopupsManager* stack = PopupsManager::Existing();
  // A lambda rather than a stored flag, because the answer is needed again after the stack was
  // asked to close.
  auto inStack = [&] {
    return stack &&
           std::any_of(stack->Popups.begin(), stack->Popups.end(),
                       [&](const engine::Ref<engine::GameObject>& p) { return p.get() == root; });
  };
  if (inStack()) {
    if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
    stack->ClosePopup(root);
    // Gone from the stack means the stack has taken over the closing, so the object must not be
    // destroyed here as well.
    if (!inStack()) return;
    // The stack is still busy opening: take the wheel off it by hand.
    std::erase_if(stack->Popups,
                  [&](const engine::Ref<engine::GameObject>& p) { return p.get() == root; });
  }
  engine::Destroy(root);
}

void JobsController::SpinSwapArrows() {
  if (!SwapArrows) return;
  engine::Ref<engine::GameObject> arrows = SwapArrows.get();
  float from = arrows->transform()->localEulerAngles().z;
  // Folds the angle into -180 to 180, so 350 becomes -10 and the arrows turn 1430 degrees instead
  // of 1790. The target of -1440 is four whole turns, which leaves them upright.
  if (from > 180) from -= 360;
  engine::Tweens::Value(from, kSwapArrowsDegrees, kSwapArrowsSeconds, [arrows](float z) {
    if (arrows) arrows->transform()->set_localEulerAngles({0, 0, z});
  }).SetEase(engine::Ease::InOutSine);
}

void JobsController::Respin() {
  if (CurrencyManager::GetBoosters(BoosterTypes::BoosterRespin) < 1) {
    BuyBoostersPopup::Show(BoosterTypes::BoosterRespin);
    return;
  }
  // Taps are dropped until the running request answers, so a double tap spends one booster.
  if (loading) return;
  loading = true;
  SpinSwapArrows();
  engine::Ref<JobsController> self(this);
  CurrencyManager::AddBoosters(BoosterTypes::BoosterRespin, -1, [self](bool ok) {
    if (!self) return;
    // Released on failure too, so the player can try again; the counter is redrawn either way, but
    // only a successful payment enables the spin.
    self->loading = false;
    self->RefreshCounter(BoosterTypes::BoosterRespin);
    if (ok) self->EnableRespin();
  });
}

void JobsController::Buy5050() { BuyBoostersPopup::Show(BoosterTypes::Booster5050); }

// Runs at the start of the first visit, from Opening, and again when the overlay has faded out.
// Both steps give the same result when repeated.
void JobsController::OnboardingClosed() {
  engine::PlayerPrefs::SetInt(kOnboardingPref, 1);
  if (IntroFinger) IntroFinger->SetActive(true);
}

}  // namespace game
