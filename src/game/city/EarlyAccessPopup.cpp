/*
 * Presents a city opened by early access, with a star celebration first when stars were required.
 * Show leaves the location and star count as parameters, Awake takes them, and Start asks the
 * server for the remaining time and the picture. Read keeps the loading view up until the
 * picture's callback runs, then either starts the celebration or goes straight to ShowCity. Both
 * paths meet in ShowCity, which shows a countdown while time is left and the go button otherwise.
 * The go button leads to the travel pad, directly in a city or by way of a scene load from the
 * globe.
 */
#include "game/city/EarlyAccessPopup.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/city/ChestsManager.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/net/FormFields.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ChestScript.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kTravelPad = "TravelPad";

// Kept in the current World instead of in statics, so the flag and the hooks belong to that world.
struct EarlyAccessState {
  bool inGlobe = false;
  EarlyAccessPopup::Hooks hooks;
};

EarlyAccessState& State() { return engine::World::Current().State<EarlyAccessState>(); }

void Shown(const engine::Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// ---- the star celebration ----

float EarlyAccessStarsView::CountSeconds(int starsRequired) {
  // One second plus up to one more: 50 stars take 1.5 s, while 100 and 250 both take 2 s.
  return 1 + std::min(static_cast<float>(starsRequired) / 100, 1.0f);
}

void EarlyAccessStarsView::StartAnimation(int starsRequired) {
  StartCoroutine(doAnimation(starsRequired));
}

// For 50 stars the count and the shrinking run from 1 s to 2.5 s, then the title and particles
// appear. The unlock animation shows from 5 s to 12 s, the view fades, and ShowCity follows at
// 12.5 s. The view's own references are tested at each step, so a missing part skips its effect
// without stopping the sequence.
engine::Routine EarlyAccessStarsView::doAnimation(int starsRequired) {
  const float d = CountSeconds(starsRequired);
  co_await Yielders::Get(1);
  if (Star) Star->SetBool(kAnimateStar, true);
  // The tween callbacks capture this copy and not the view, so they touch nothing but the label,
  // and only while it exists.
  engine::Ref<engine::TextLabel> count = CountText;
  engine::Tweens::Value(0, static_cast<float>(starsRequired), d, [count](float v) {
    if (count) count->text = "x " + std::to_string(static_cast<int>(v));
  }).OnComplete([count, starsRequired] {
    // The running value is cut to a whole number, so the exact total is written once more at the
    // end.
    if (count) count->text = "x " + std::to_string(starsRequired);
  });
  // Remembers the container's size before it shrinks to 70 percent, so the quick 0.1 s tween after
  // the count can bring it back to exactly that size.
  Vector3 scale{1, 1, 1};
  if (StarContainer) {
    scale = StarContainer->transform()->localScale();
    engine::Tweens::Scale(StarContainer->transform(), scale * 0.7f, d)
        .SetEase(engine::Ease::InSine);
  }
  if (Popup && Popup->SuccessSound) Popup->SuccessSound->Play();
  co_await Yielders::Get(d);
  if (StarContainer)
    engine::Tweens::Scale(StarContainer->transform(), scale, 0.1f).SetEase(engine::Ease::InSine);
  if (Star) Star->SetBool(kAnimateStar, false);
  Shown(Particles, true);
  Shown(Title, true);
  co_await Yielders::Get(2.5f);
  if (Popup) Shown(Popup->UnlockAnim, true);
  co_await Yielders::Get(7);
  if (Popup) Shown(Popup->UnlockAnim, false);
  if (Fade) Fade->Animate(1, 0, 0.5f);
  co_await Yielders::Get(0.5f);
  // The popup waits for this call: once a celebration has started, the city's timer or go button
  // appears only from here.
  if (Popup) Popup->ShowCity();
}

// ---- the popup ----

bool& EarlyAccessPopup::InGlobe() { return State().inGlobe; }

EarlyAccessPopup::Hooks& EarlyAccessPopup::hooks() { return State().hooks; }

void EarlyAccessPopup::Show(const std::string& locationId, const std::string& starsRequired,
                            bool inGlobe) {
  InGlobe() = inGlobe;
  // Not over a chest being opened.
  if (ChestsManager::ClaimingLoading() || ChestScript::Claiming()) return;
  ParameterPassing::PutParameter(kLocationParameter, locationId);
  ParameterPassing::PutParameter(kStarsParameter, starsRequired);
  // The location is marked as seen before the popup is requested, so the mark is set even when
  // there is no popup stack. A call turned away by the chest check above leaves no mark.
  engine::PlayerPrefs::SetInt(kSeenPrefPrefix + locationId, 1);
  if (auto* popups = PopupsManager::Instance()) popups->ShowPopup(kPopupName);
}

// Starts in the loading state, with AllowShow held off until Read has its data and the picture
// step is done. Taking the parameters here means Start can rely on UnlockedLocationId.
void EarlyAccessPopup::Awake() {
  Shown(Content, false);
  Shown(Loading, true);
  if (auto* frame = gameObject()->GetComponent<Popup>()) frame->AllowShow = false;
  const auto bundle = ParameterPassing::GetParameterBundle();
  if (!bundle || !bundle->contains(kLocationParameter)) {
    engine::Debug::LogWarning("EarlyAccessPopup: opened without a location, closing");
    // This path leaves UnlockedLocationId empty, which is what keeps Start from sending a request
    // for a popup that is closing.
    Close();
    return;
  }
  UnlockedLocationId = bundle->at(kLocationParameter);
  StarsRequired = bundle->contains(kStarsParameter) ? bundle->at(kStarsParameter) : "";
  // Both are removed once copied into the fields, so they don't linger for a later opening.
  ParameterPassing::ClearParameter(kLocationParameter);
  ParameterPassing::ClearParameter(kStarsParameter);
  if (StarsView) StarsView->gameObject()->SetActive(StarsRequired != "0");
}

void EarlyAccessPopup::Start() {
  if (UnlockedLocationId.empty()) return;
  engine::Ref<EarlyAccessPopup> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kInfoScript, FormFields{{"i", UnlockedLocationId}},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->Read(reply);
                         });
}

void EarlyAccessPopup::Read(const std::optional<Json>& reply) {
  // A usable reply is an object with a "success" key and a "data" object; anything else, including
  // no reply, closes the popup.
  const Json* data = reply && reply->is_object() && JsonReader::Has(*reply, "success")
                         ? JsonReader::Object(*reply, "data")
                         : nullptr;
  if (!data) {
    // At most 200 characters of the reply are logged, so a long error page doesn't flood the log.
    engine::Debug::LogWarning(std::string(kFailedLog) +
                              (reply ? reply->dump().substr(0, 200) : "no reply"));
    // The request client tells of a missing reply itself.
    if (reply)
      SimplePopupHandler::ShowSimplePopup(
          TrekvaleManager::GetTranslatedTerm("Error"),
          TrekvaleManager::GetTranslatedTerm(WwwManager::kScriptErrorTerm), "");
    Close();
    return;
  }
  const int64_t seconds = JsonReader::Long(*data, "early_access_seconds_left", 0);
  // A city with no time left is open: the go button at once.
  if (seconds > 0)
    accessTime = DateTime::Now() + TimeSpan(seconds * TimeSpan::TicksPerSecond);
  else
    accessTime.reset();
  // A star count that is empty or no number becomes 0, which skips the celebration.
  const int stars = ParseWhole<int>(StarsRequired).value_or(0);
  const long location = ParseWhole<long>(UnlockedLocationId).value_or(0);
  engine::Ref<EarlyAccessPopup> self(this);
  // Runs after the picture step, or directly when there is no image script. The popup may be gone
  // by then, hence the test on self. Content is shown before the celebration starts, so its steps
  // play in view.
  const auto ready = [self, location, stars] {
    if (!self) return;
    Shown(self->Loading, false);
    Shown(self->Content, true);
    if (auto* frame = self->gameObject()->GetComponent<Popup>()) frame->AllowShow = true;
    self->SetUpEarlyAccessPopup(location, stars);
  };
  if (UnlockedCityImage)
    UnlockedCityImage->LoadImage(JsonReader::String(*data, "early_access_image_url"), ready);
  else
    ready();
}

void EarlyAccessPopup::SetUpEarlyAccessPopup(long, int starsRequired) {
  setUp = true;
  // Without stars, or without a view to play them in, nothing would call ShowCity later, so it is
  // called here.
  if (starsRequired < 1 || !StarsView) {
    ShowCity();
    return;
  }
  StarsView->StartAnimation(starsRequired);
}

void EarlyAccessPopup::ShowCity() {
  if (UnlockedCityImageFade) UnlockedCityImageFade->Animate(0, 1, kImageFadeSeconds);
  // accessTime is set only while time remains. The hook gets the moment before the timer is shown,
  // so the timer doesn't appear without its end time; the go button and its text stay hidden
  // meanwhile.
  if (accessTime) {
    if (TimerObject && hooks().setOpenTime) hooks().setOpenTime(TimerObject.get(), *accessTime);
    Shown(TimerObject, true);
    Shown(BuyButtonUnlocked, false);
    Shown(BuyButtonUnlockedText, false);
    return;
  }
  TimerEnded();
}

// Swaps the timer for the go button. ShowCity uses it too when no time is left, where hiding the
// timer changes nothing, as it is built hidden.
void EarlyAccessPopup::TimerEnded() {
  Shown(TimerObject, false);
  ShowGoButton();
}

void EarlyAccessPopup::ShowGoButton() {
  // Goes over the addresses of the two fields, so the button and its text get the same treatment
  // without copying the references.
  for (const auto* o : {&BuyButtonUnlocked, &BuyButtonUnlockedText}) {
    if (!*o) continue;
    engine::Transform* t = (*o)->transform();
    const Vector3 at = t->position();
    // Moves each to the middle in world coordinates, keeping its height and depth; both are built
    // off centre, at x 1.2 within the content.
    t->set_position({0, at.y, at.z});
    (*o)->SetActive(true);
  }
}

// From the globe the pad can't simply be opened on top: a result is left first, then the player's
// current city scene is loaded. In a city the pad is opened through the stack and this popup
// closes itself.
void EarlyAccessPopup::GoToTravelCenter() {
  if (InGlobe()) {
    ParameterPassing::PutResult(kOpenTravelPadResult, "1");
    if (AudioHandler* audio = AudioHandler::Instance()) audio->StopMainThemeSound();
    if (const auto& scene = Player::Data().currentCitySceneName)
      SceneLoadingScript::Load(*scene, /*isFast=*/true);
    return;
  }
  if (auto* popups = PopupsManager::Instance())
    popups->ShowPopup(kTravelPad, /*autoShowBlackBg=*/false, /*setPosition=*/false);
  Close();
}

void EarlyAccessPopup::Close() { engine::Destroy(gameObject()); }

void EarlyAccessPopup::BuildScene() {
  GameObject* root = GameObject::Create(kPopupName);
  // Held inactive while the parts are put together, because Awake reads Loading, Content and
  // StarsView and needs them in place.
  root->SetActive(false);
  root->AddComponent<Popup>();
  auto* popup = root->AddComponent<EarlyAccessPopup>();
  engine::Transform* t = root->transform();
  popup->Loading = scene::Label("Loading", t, {0, 0, 0}, "...")->gameObject();
  GameObject* content = scene::Child("Content", t, {0, 0, 0});
  popup->Content = content;
  engine::Transform* c = content->transform();
  scene::Button("Backdrop", c, {0, 0, 1}, {5, 4.5f})->AddComponent<engine::SpriteRenderer>();
  scene::Label("Title", c, {0, 1.9f, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  GameObject* image = scene::Child("UnlockedCityImage", c, {0, 0.6f, 0.1f});
  auto* picture = image->AddComponent<engine::SpriteRenderer>();
  popup->UnlockedCityImage = image->AddComponent<AsyncImageScript>();
  popup->UnlockedCityImage->Image = picture;
  popup->UnlockedCityImageFade = image->AddComponent<AlphaScript>();

  GameObject* stars = scene::Child("StarsView", c, {0, 0.6f, -0.1f});
  auto* view = stars->AddComponent<EarlyAccessStarsView>();
  // The view needs its way back to the popup for the sound, the unlock animation and the final
  // ShowCity.
  view->Popup = popup;
  view->Fade = stars->AddComponent<AlphaScript>();
  GameObject* container = scene::Child("StarContainer", stars->transform());
  GameObject* star = scene::Child("Star", container->transform());
  scene::Sprite(star, "Star", 2);
  view->Star = star->AddComponent<engine::Animator>();
  view->StarContainer = container;
  view->CountText = scene::Label("CountText", stars->transform(), {0, -0.6f, 0}, "x 0");
  view->Title = scene::Label("StarsTitle", stars->transform(), {0, 0.8f, 0},
                             TrekvaleManager::GetTranslatedTerm(kTitleTerm))
                    ->gameObject();
  view->Title->SetActive(false);
  view->Particles = scene::Child("Particles", stars->transform(), {0, 0, -0.1f}, false);
  popup->StarsView = view;

  // Built hidden; ShowCity turns it on when there is time left to count.
  GameObject* timer = scene::Child("TimerObject", c, {0, -1.0f, 0}, false);
  popup->TimerObject = timer;
  popup->TimerText = scene::Label("TimerText", timer->transform());
  // The countdown comes from this hook, which receives the timer object, its label and the popup,
  // so the label has to exist first. Without the hook the timer object has only its label.
  if (hooks().addTimer) hooks().addTimer(timer, popup->TimerText.get(), popup);

  // The button and its separate text are both built hidden and are shown together by ShowGoButton,
  // so they need the same position.
  GameObject* go = scene::Button("GoButton", c, {1.2f, -1.6f, 0}, {2, 0.7f}, false);
  scene::Sprite(go, "GreenButton", 1);
  go->AddComponent<OnClickEvent>()->Receiver.push_back(
      [popup = engine::Ref<EarlyAccessPopup>(popup)] {
        if (popup) popup->GoToTravelCenter();
      });
  popup->BuyButtonUnlocked = go;
  popup->BuyButtonUnlockedText = scene::Label("GoButtonText", c, {1.2f, -1.6f, -0.01f},
                                              TrekvaleManager::GetTranslatedTerm(kGoTerm))
                                     ->gameObject();
  popup->BuyButtonUnlockedText->SetActive(false);
  popup->UnlockAnim = scene::Child("UnlockAnim", c, {0, 0.6f, -0.2f}, false);
  popup->SuccessSound = scene::Sound("SuccessSound", t, "Success", 1);

  GameObject* close = scene::Button("CloseButton", c, {2.2f, 1.9f, -0.1f}, {0.7f, 0.7f});
  scene::Sprite(close, "CloseButton", 3);
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    // Closing goes through the stack when one exists; with none, the tap does nothing.
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
  // Must stay last: activating the root lets the popup start with its fields filled in.
  root->SetActive(true);
}

}  // namespace game
