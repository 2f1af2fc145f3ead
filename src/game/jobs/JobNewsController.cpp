/*
 * Runs the newspaper popup: it builds the objects, loads the city's ads, fills the page and swaps
 * it with the phone call. BuildScene wakes the root once everything is wired; Awake then hides the
 * parts, and Start slides the page in and loads a frame later. Views move through one animator
 * bool, and coroutines wait out the slide before they switch objects off or replace the ads.
 * closing_ and buyingPaper_ keep late replies and repeated taps from acting on a page that is
 * leaving or being refilled.
 */
#include "game/jobs/JobNewsController.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/City.h"
#include "game/jobs/JobCallController.h"
#include "game/jobs/JobNewsGoldenJob.h"
#include "game/jobs/JobNewsJobPopup.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/net/WwwManager.h"
#include "game/services/Kelm.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// Kept in the world's state rather than in a controller, because it is set before the popup's
// controller exists.
struct TouristCenterHandOver {
  bool opened = false;
};

bool CallFailedToday(const Job& job) {
  return engine::PlayerPrefs::GetInt(JobNewsJobPrefab::CallFailedKey(job.JobId)) == 1;
}

// An ad that can still be applied for today.
bool OpenJob(const Job& job) {
  if (job.Applied || job.Played || CallFailedToday(job)) return false;
  // A job outside a chain, or the first of one, depends on no other job.
  if (job.JobChainId <= 0 || job.JobLevel == 1) return true;
  if (job.JobLevel == 2) return !job.JobChainJob1Success;
  if (job.JobLevel == 3) return !job.JobChainJob2Success;
  // A chain job of any other level never counts as open.
  return false;
}

// The page and the call view slide in while "Show" is on.
std::shared_ptr<const engine::AnimatorController> SlideController() {
  using Mode = engine::AnimatorCondition::Mode;
  // Both transitions start from any state, so the bool alone decides where the view heads, even
  // when it flips during a slide.
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "JobNewsSlide";
  c->AddState("Hidden", 1, true);
  c->AddState("Shown", 1, true);
  c->AddParameter(JobNewsController::kShowParameter, engine::AnimatorParameterType::Bool);
  c->AddAnyStateTransition("Shown").When(Mode::If, JobNewsController::kShowParameter);
  c->AddAnyStateTransition("Hidden").When(Mode::IfNot, JobNewsController::kShowParameter);
  return c;
}

}  // namespace

void JobNewsController::SetShow(engine::GameObject* view, bool show) {
  if (!view) return;
  if (auto* animator = view->GetComponent<engine::Animator>())
    animator->SetBool(kShowParameter, show);
}

bool& JobNewsController::OpenedInTouristCenter() {
  return engine::World::Current().State<TouristCenterHandOver>().opened;
}

void JobNewsController::ShowPopupInsideTouristCenter() {
  // Raised before the popup is asked for, since the new controller's Start reads it.
  OpenedInTouristCenter() = true;
  PopupsManager::Instance()->ShowPopup(kSceneName);
}

void JobNewsController::Awake() {
  jobObjects.clear();
  if (TutorialItem) TutorialItem->SetActive(false);
  if (JobCallContent) JobCallContent->SetActive(false);
  // Never shown a detail popup: no close button for this whole opening.
  if (CloseButton && engine::PlayerPrefs::GetInt(kShownPref) == 0) CloseButton->SetActive(false);
  // The page stays off until Start switches it on and slides it in.
  if (Content) Content->SetActive(false);
  Handle(messages::kClose, &JobNewsController::Close);
}

void JobNewsController::Start() {
  // Read once and then cleared, so that the next ordinary opening does not count as one inside the
  // tourist center.
  InsideTouristCenter = OpenedInTouristCenter();
  OpenedInTouristCenter() = false;
  CityId = Player::Data().currentCityId;
  // The close button's delay is counted from here.
  openedAt_ = engine::Time::time();
  if (Content) Content->SetActive(true);
  SetShow(Content.get(), true);
  StartCoroutine(LoadLater());
}

// Escape counts only while the page is active, so not once the call view has replaced it. Unlike
// the close button it does not wait for kCloseButtonDelay.
void JobNewsController::Update() {
  if (Content && Content->activeInHierarchy() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
    CloseFromPaper();
}

engine::Routine JobNewsController::LoadLater() {
  co_await engine::NextFrame();
  Load();
}

void JobNewsController::Load() {
  // The reply can arrive after the controller is destroyed, so the callback holds a Ref and tests
  // it before touching a member.
  engine::Ref<JobNewsController> self(this);
  City::GetJobs(CityId, [self](const std::optional<NewspaperResults>& results) {
    if (!self) return;
    // Cleared on an unusable reply too, or the offer would take no more taps.
    self->buyingPaper_ = false;
    if (self->closing_) return;
    // An empty paper is told; its close controls lead back to the city.
    if (!results)
      WwwManager::ReportUnusableReply(City::kJobsForCityScript, "no readable job listing");
    self->Fill(results);
  });
}

void JobNewsController::Fill(const std::optional<NewspaperResults>& results) {
  if (!results) return;
  if (TutorialItem) TutorialItem->SetActive(true);
  HasActiveJob = results->HasActiveJob;
  CallAgainPrice = results->Prices[0];
  NewPaperPrice = results->Prices[1];
  if (NewNewspaperPriceText) NewNewspaperPriceText->text = std::to_string(NewPaperPrice);
  if (NewspaperName) {
    std::string title = TrekvaleManager::GetTranslatedTerm(kTitleTerm);
    // Only the first mark is replaced: "Jobs in [0]" with the location "Rome" becomes "Jobs in
    // Rome". A title without the mark is shown as it is.
    if (const auto at = title.find(kCityMark); at != std::string::npos)
      title.replace(at, std::string(kCityMark).size(), results->LocationName);
    NewspaperName->text = title;
  }
  bool played = false;
  bool open = false;
  // Ads beyond the placed positions are dropped: with 4 positions a listing of 6 shows the first
  // 4, and only those count towards the offer below.
  for (std::size_t i = 0; i < results->Jobs.size() && i < JobPositions.size(); ++i) {
    const Job& job = results->Jobs[i];
    JobNewsJobPrefab* ad = JobNewsJobPrefab::Build(JobsContainer.get(), this, DetailPopup.get());
    ad->gameObject()->set_name("Job " + std::to_string(i + 1));
    ad->transform()->set_localPosition(JobPositions[i]);
    ad->Twin = Twin;
    ad->SetJob(job, i < JobPopupPositions.size() ? JobPopupPositions[i] : engine::Vector3{0, 0, 0});
    // The twin's ads leave their state looks to it.
    if (Twin) {
      if (job.Played) {
        if (job.Success) {
          ad->SetCompleted();
        } else {
          ad->SetFailed();
        }
      } else if (job.Applied) {
        ad->SetApplied();
      } else if (CallFailedToday(job)) {
        ad->SetCallFailed();
      }
    }
    if (job.Played || job.DiplomaSuccess) played = true;
    // Only ever raised here; buying a new paper clears it.
    if (!job.Applied && !job.Played && CallFailedToday(job)) HasRejectedJob = true;
    if (OpenJob(job)) open = true;
    AlphaScript* fade = ad->gameObject()->AddComponent<AlphaScript>();
    fade->Animate(0, 1, static_cast<float>(kFadeInSeconds));
    jobObjects.emplace_back(ad->gameObject());
  }
  if (results->GoldenJob && GoldenJob && !Twin)
    GoldenJob->SetJob(*results->GoldenJob, results->NextGoldenJob, results->NextGoldenPrice);
  // With an active job, filling the page starts no offer.
  if (HasActiveJob) return;
  // The offer comes unless some ad is open, none was rejected and none was played. Three open ads
  // and one played ad bring it, and so does an empty listing, which leaves open false.
  if (!(open && !HasRejectedJob && !played)) StartCoroutine(Offer(true));
}

engine::Routine JobNewsController::Offer(bool show) {
  // The popup shows no offer on day 5 and may show one on day 6; the twin skips this gate.
  if (!Twin && CurrencyManager::TrekvaleDay() <= kLastDayWithoutOffer) co_return;
  co_await engine::WaitForSeconds(kOfferDelay);
  // HasRejectedJob is read after the wait, so a rejection during the delay still counts. With show
  // false it is the only thing that brings the offer.
  if ((show || HasRejectedJob) && NewNewspaperContainer) NewNewspaperContainer->SetActive(true);
}

void JobNewsController::GetNewNewspaper() {
  // A second tap before the new ads are in would pay and fill twice. A
  // price of 0 never calls back, so it takes no guard.
  if (buyingPaper_) return;
  buyingPaper_ = NewPaperPrice != 0;
  engine::Ref<JobNewsController> self(this);
  CurrencyManager::AddTickets(-NewPaperPrice, true, [self](bool ok) {
    if (!self) return;
    if (!ok) {
      // A refused payment lifts the guard at once. After a successful one it stays up until Load
      // gets its reply, which covers the slide and the request.
      self->buyingPaper_ = false;
      return;
    }
    if (!self->Twin) Kelm::TrackEvent(kBuyEvent);
    engine::PlayerPrefs::SetInt(City::kNewspaperKeyPref, 1);
    engine::PlayerPrefs::Save();
    self->HasRejectedJob = false;
    SetShow(self->Content.get(), false);
    self->StartCoroutine(self->NewPaperLater());
  });
}

engine::Routine JobNewsController::NewPaperLater() {
  // The page has to be out of sight before its ads are removed.
  co_await engine::WaitForSeconds(kSlideSeconds);
  if (NewNewspaperContainer) NewNewspaperContainer->SetActive(false);
  for (auto& ad : jobObjects)
    if (ad) engine::Destroy(ad.get());
  jobObjects.clear();
  StartCoroutine(LoadLater());
  // The page slides back without waiting for the listing; the new ads fade in when the reply fills
  // it.
  SetShow(Content.get(), true);
}

void JobNewsController::SwitchToPhone(bool success) {
  // The outcome is handed over while the call view is still off, so it is in place when PhoneLater
  // activates the view.
  if (JobCallContent)
    if (auto* call = JobCallContent->GetComponent<JobCallController>()) call->GotJob = success;
  SetShow(Content.get(), false);
  StartCoroutine(PhoneLater());
}

engine::Routine JobNewsController::PhoneLater() {
  // Switching the page off sooner would cut its slide short.
  co_await engine::WaitForSeconds(kSlideSeconds);
  if (Content) Content->SetActive(false);
  if (JobCallContent) JobCallContent->SetActive(true);
}

void JobNewsController::SwitchBackToNewsPaper() {
  SetShow(JobCallContent.get(), false);
  StartCoroutine(PaperLater());
}

engine::Routine JobNewsController::PaperLater() {
  co_await engine::WaitForSeconds(kSlideSeconds);
  if (JobCallContent) JobCallContent->SetActive(false);
  if (Content) Content->SetActive(true);
  SetShow(Content.get(), true);
  co_await engine::WaitForSeconds(kBackToOfferDelay);
  // Passing false limits this offer to a rejected job. It appears 0.2 + 1 = 1.2 seconds after the
  // page starts sliding back.
  StartCoroutine(Offer(false));
}

void JobNewsController::CloseFromPhone() {
  // A second close would add the suffix again and start a second DestroyLater.
  if (closing_) return;
  closing_ = true;
  gameObject()->set_name(gameObject()->name() + kClosingSuffix);
  SetShow(JobCallContent.get(), false);
  StartCoroutine(DestroyLater());
}

void JobNewsController::CloseFromPaper() {
  // The twin only marks itself; it lives on.
  if (Twin) {
    // closing_ stays false here, so Load goes on accepting replies for the twin's next opening.
    gameObject()->set_name(gameObject()->name() + kClosingSuffix);
    SetShow(Content.get(), false);
    return;
  }
  if (closing_) return;
  closing_ = true;
  gameObject()->set_name(gameObject()->name() + kClosingSuffix);
  SetShow(Content.get(), false);
  StartCoroutine(DestroyLater());
}

void JobNewsController::CloseButtonClicked() {
  // An early tap is dropped, not kept for later: with the page opened at 10.0, taps count from
  // 11.0.
  if (engine::Time::time() < openedAt_ + kCloseButtonDelay) return;
  CloseFromPaper();
  if (CloseButton) CloseButton->SetActive(false);
}

void JobNewsController::ClosePhone() {
  SetShow(JobCallContent.get(), false);
  StartCoroutine(ClosePhoneLater());
}

engine::Routine JobNewsController::ClosePhoneLater() {
  co_await engine::WaitForSeconds(1);
  // Only the call view goes; closing_ is untouched and the controller lives on.
  if (JobCallContent) JobCallContent->SetActive(false);
}

engine::Routine JobNewsController::DestroyLater() {
  // Leaves the view time to slide before the root and its scene go.
  co_await engine::WaitForSeconds(kDestroyDelay);
  engine::Destroy(gameObject());
  engine::SceneManager::UnloadSceneAsync(kSceneName);
}

void JobNewsController::BuildScene() {
  engine::GameObject* root = engine::GameObject::Create(kSceneName);
  // Awake runs as the component is added, so its references come first:
  // the root wakes once they are set. The popup stack's messages reach it.
  root->SetActive(false);
  BuildPage(root, root->AddComponent<JobNewsController>());
  // Taps go to what is drawn on top: the popup stack's draw order, which
  // the root's picture takes, ranks the page above the dark overlay.
  root->AddComponent<engine::SpriteRenderer>();
  root->SetActive(true);
}

// Serves both the popup and the twin, and reads Twin while building, so the caller must have set
// it before. The root should still be inactive, as the references are filled in step by step.
void JobNewsController::BuildPage(engine::GameObject* root, JobNewsController* paper) {
  using engine::GameObject;
  GameObject* content = GameObject::Create("Content", root->transform());
  content->AddComponent<engine::Animator>()->set_controller(SlideController());
  GameObject* close = GameObject::Create("CloseButton", root->transform());
  close->transform()->set_localPosition({2.6f, 3.6f, -0.2f});
  close->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
  GameObject* call = GameObject::Create("JobCallContent", root->transform());
  call->AddComponent<engine::Animator>()->set_controller(SlideController());
  JobCallController::Build(call);
  GameObject* tutorial = GameObject::Create("TutorialItem", content->transform());
  GameObject* offer = GameObject::Create("NewNewspaperContainer", content->transform());
  offer->SetActive(false);
  offer->transform()->set_localPosition({0, -3.4f, -0.1f});
  offer->AddComponent<engine::BoxCollider2D>()->size = {2.4f, 0.6f};
  // The tap handlers capture this Ref, so a tap after the controller is gone does nothing.
  engine::Ref<JobNewsController> self(paper);
  paper->Content = content;
  paper->CloseButton = close;
  paper->JobCallContent = call;
  paper->TutorialItem = tutorial;
  paper->NewNewspaperContainer = offer;
  paper->NewNewspaperPriceText =
      GameObject::Create("Price", offer->transform())->AddComponent<engine::TextLabel>();
  paper->NewspaperName =
      GameObject::Create("NewspaperName", content->transform())->AddComponent<engine::TextLabel>();
  paper->JobsContainer = GameObject::Create("Jobs", content->transform());
  // Two rows of two, as many places as a paper has ads.
  for (int i = 0; i < kPlaces; ++i) {
    const int row = i / 2;
    // Place 0 lands at (-1.4, 1.6) and place 3, in row 1, at (1.4, 1.6 - 1.8 = -0.2).
    paper->JobPositions.push_back(
        {i % 2 == 0 ? -1.4f : 1.4f, 1.6f - 1.8f * static_cast<float>(row), 0});
    paper->JobPopupPositions.push_back({0, 0, -1});
  }
  paper->DetailPopup = JobNewsJobPopup::Build(content);
  if (!paper->Twin) {
    paper->GoldenJob = JobNewsGoldenJob::Build(content, paper);
    paper->GoldenJob->transform()->set_localPosition({0, -1.9f, 0});
    // The golden job's ad shares the page's one detail popup, which therefore has to be built
    // first.
    paper->GoldenJob->UnlockedContainer->JobDetailPopup = paper->DetailPopup;
    close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
      if (self) self->CloseButtonClicked();
    });
  }
  offer->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->GetNewNewspaper();
  });
  // Gives the call view its way back to the page; it relies on JobCallController::Build having run
  // above.
  if (auto* phone = call->GetComponent<JobCallController>()) phone->JobNewsControllerObject = paper;
}

}  // namespace game
