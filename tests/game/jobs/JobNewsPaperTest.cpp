// The older newspaper's page: the ads it shows, the new-paper offer and its
// purchase, and the close controls.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "JobNewsFixture.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/jobs/City.h"
#include "game/jobs/JobNewsJobDiplomas.h"
#include "game/jobs/JobNewsJobPopup.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SingleAlphaScript.h"
#include "game/ui/TutorialScript.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using job_news::JobNewsTestBase;
using job_news::kLimit;

namespace {

// One ad of a scripted listing.
std::string AdJson(int id, const std::string& extra = "") {
  // The extra text goes in before the closing brace, so it has to start with a comma. Without it
  // the ad is an open single job of level 1.
  return R"({"id":)" + std::to_string(id) + R"(,"local_name":"Job )" + std::to_string(id) +
         R"(","scene_name":"Question","job_level":1,"search_preassure":1,"applied":0,"played":0,"success":0)" +
         extra + "}";
}

// An empty vector gives a valid listing with an empty data array. The two prices are fixed here,
// and the tests expect 2 and 5 on the page.
std::string Listing(const std::vector<std::string>& ads) {
  std::string data;
  for (const auto& ad : ads) data += (data.empty() ? "" : ",") + ad;
  return R"({"success":true,"code":0,"location_name":"Rome","call_again_price":2,"new_paper_price":5,"data":[)" +
         data + "]}";
}

// Adds a title translation and a timed look at the offer to the shared base. Most tests script the
// backend's listing, so the page's state follows from the flags in a few ads.
class JobNewsPaperTest : public JobNewsTestBase {
 protected:
  // The title term must be known before a page opens. Its [0] takes the listing's city, so Rome
  // gives "The Rome Times".
  void SetUpWorld() override {
    JobNewsTestBase::SetUpWorld();
    engine::LanguageSource src;
    src.AddLanguage("English", "en");
    src.SetTranslation(JobNewsController::kTitleTerm, "en", "The [0] Times");
    engine::LocalizationManager::AddSource(std::move(src));
  }
  // The offer appears after a delay, so this runs the clock past it first. A false therefore means
  // the offer was held back and not that it was still to come.
  bool OfferShown(JobNewsController* paper) {
    RunFor(JobNewsController::kOfferDelay + 0.2);
    return paper->NewNewspaperContainer->activeSelf();
  }
};

TEST_F(JobNewsPaperTest, AListingLongerThanThePlacesShowsTheFirstAndABadOneNone) {
  std::vector<std::string> ads;
  for (int i = 1; i <= 6; ++i) ads.push_back(AdJson(i));
  Answer(City::kJobsForCityScript, Listing(ads));
  JobNewsController* paper = Open(4);
  ASSERT_NE(paper, nullptr);
  // Extra time, so that a fifth ad built late would still be counted.
  RunFor(0.5);
  ASSERT_EQ(paper->jobObjects.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The first four ads keep the listing's order, with ids starting at 1.
    EXPECT_EQ(paper->jobObjects[i]->name(), "Job " + std::to_string(i + 1));
    EXPECT_EQ(Ad(paper, i)->JobTitle->text, "Job " + std::to_string(i + 1));
    EXPECT_EQ(Ad(paper, i)->JobType->text, "Question");
  }
  EXPECT_EQ(paper->NewspaperName->text, "The Rome Times");
  EXPECT_EQ(paper->CallAgainPrice, 2);
  EXPECT_EQ(paper->NewNewspaperPriceText->text, "5");
  EXPECT_TRUE(paper->TutorialItem->activeSelf());
}

TEST_F(JobNewsPaperTest, AMalformedListingRendersNothingAndTheCloseControlsStillWork) {
  // Tap goes through the camera's raycasts, so the close button cannot be hit without this rig.
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  // A detail popup was shown once: the close button is there.
  PlayerPrefs::SetInt(JobNewsController::kShownPref, 1);
  for (const bool byButton : {false, true}) {
    // Data that is an object instead of an array, an ad holding nothing but its id, and text that
    // is not JSON at all. Each is closed in both ways, six rounds in total.
    for (const char* body : {R"({"data":{"id":1}})", R"({"data":[{"id":1}]})", "not json"}) {
      const std::string what =
          std::string(body) + (byButton ? " closed by its button" : " by back");
      Answer(City::kJobsForCityScript, body);
      JobNewsController::BuildScene();
      JobNewsController* paper = Paper();
      ASSERT_NE(paper, nullptr);
      // Counted before a frame runs, because the new page sends its request only once frames
      // advance.
      const int asked = TimesPosted(City::kJobsForCityScript);
      ASSERT_TRUE(RunUntil([&] { return TimesPosted(City::kJobsForCityScript) > asked; }, kLimit));
      // The reply has to be handled too, not just asked for, before an empty page means anything.
      ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
      // Also takes the page past its first second, during which taps on the close button do not
      // count.
      RunFor(1.5);
      EXPECT_TRUE(paper->jobObjects.empty()) << what;
      EXPECT_FALSE(paper->TutorialItem->activeSelf()) << what;
      EXPECT_FALSE(paper->NewNewspaperContainer->activeSelf()) << what;
      // The player is told first; his OK leaves the paper's close controls.
      engine::Ref<SimplePopupHandler> told(SimplePopupHandler::SimplePopupInstance());
      ASSERT_TRUE(told) << what;
      EXPECT_TRUE(Logged(engine::LogLevel::Error, City::kJobsForCityScript)) << what;
      told->OkeyButton->SendMessage(messages::kClicked);
      ASSERT_TRUE(RunUntil([told] { return !told; }, 2)) << what;
      if (byButton) {
        ASSERT_TRUE(paper->CloseButton->activeInHierarchy()) << what;
        EXPECT_TRUE(Tap(paper->CloseButton->name())) << what;
      } else {
        engine::World::Current().input().PressBack();
      }
      RunFor(JobNewsController::kDestroyDelay + 0.2);
      // The next round looks the page up again, so nothing of this one may remain.
      EXPECT_EQ(GameObject::Find(JobNewsController::kSceneName), nullptr) << what;
      EXPECT_EQ(Paper(), nullptr) << what;
    }
  }
}

// The offer needs day 6 or later and no active job. On top of that the paper must hold something
// used up: a played job, a passed chain step or an ad rejected today. Open jobs by themselves do
// not bring it.
TEST_F(JobNewsPaperTest, TheNewPaperOfferByDayAndWhatThePaperHolds) {
  const std::string played = R"(,"applied":1,"played":1,"success":1)";
  const std::string failed = R"(,"applied":1,"played":1,"success":0)";
  // Applied for but not played yet is what makes a job active.
  const std::string active = R"(,"applied":1,"played":0)";
  // A level 2 step counts as passed or locked by the result of level 1, given in job1_success.
  const std::string passedStep = R"(,"job_chain_id":4,"job_level":2,"job1_success":1)";
  const std::string lockedStep = R"(,"job_chain_id":4,"job_level":2,"job1_success":0)";
  struct Case {
    const char* what;
    int64_t day;
    std::vector<std::string> ads;
    std::vector<int> rejected;  // ads with today's call-failed key
    bool offer;
  };
  // Later keys of a JSON object win, so the extras override the defaults.
  const Case cases[] = {
      {"played and failed", 6, {AdJson(1, played), AdJson(2, failed)}, {}, true},
      {"played on day 5", 5, {AdJson(1, played), AdJson(2, failed)}, {}, false},
      {"one open single job", 6, {AdJson(1)}, {}, false},
      {"an open job beside a played one", 6, {AdJson(1), AdJson(2, played)}, {}, true},
      {"a passed chain step only", 6, {AdJson(1, passedStep)}, {}, true},
      {"a chain step whose step before failed", 6, {AdJson(1, lockedStep)}, {}, false},
      {"a rejected ad", 6, {AdJson(1), AdJson(2)}, {2}, true},
      {"a rejected ad on day 5", 5, {AdJson(1), AdJson(2)}, {2}, false},
      {"an active job and a rejected ad", 6, {AdJson(1, active), AdJson(2)}, {2}, false},
  };
  for (const Case& c : cases) {
    CurrencyManager::SetTrekvaleDay(c.day);
    // Set after the day, because a rejection holds for the day on which it was made.
    for (const int id : c.rejected) PlayerPrefs::SetInt(JobNewsJobPrefab::CallFailedKey(id), 1);
    Answer(City::kJobsForCityScript, Listing(c.ads));
    JobNewsController* paper = Open(c.ads.size());
    ASSERT_NE(paper, nullptr) << c.what;
    EXPECT_EQ(OfferShown(paper), c.offer) << c.what;
    // The page notes a rejection even where the day or an active job keeps the offer away.
    EXPECT_EQ(paper->HasRejectedJob, !c.rejected.empty()) << c.what;
    // Deleted while the day is still this case's, so the next case starts without rejections.
    for (const int id : c.rejected) PlayerPrefs::DeleteKey(JobNewsJobPrefab::CallFailedKey(id));
    engine::Destroy(GameObject::Find(JobNewsController::kSceneName));
    Frames(2);
  }
}

TEST_F(JobNewsPaperTest, EachAdShowsItsDiplomaAndOneMarkOfItsState) {
  CurrencyManager::SetTrekvaleDay(6);
  Answer(City::kJobsForCityScript,
         Listing({AdJson(1, R"(,"applied":1,"played":1,"success":1,"diploma_success":1)"),
                  AdJson(2, R"(,"job_level":2,"applied":1,"played":1,"success":0,)"
                            R"("diploma_success":0)")}));
  JobNewsController* paper = Open(2);
  ASSERT_NE(paper, nullptr);
  ASSERT_EQ(paper->jobObjects.size(), 2u);
  // The picture combines the ad's level with the diploma result: level 1 passed gives "Diploma 1",
  // level 2 not passed gives "Diploma 2 failed".
  const struct {
    const char* sprite;
    bool successMark;
  } want[] = {{"Diploma 1", true}, {"Diploma 2 failed", false}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* ad = paper->jobObjects[i]->GetComponent<JobNewsJobPrefab>();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(ad->Diplomas && ad->Diplomas->JobDiploma->sprite);
    EXPECT_EQ(ad->Diplomas->JobDiploma->sprite->name, want[i].sprite);
    EXPECT_EQ(ad->Diplomas->JobSuccess->activeSelf(), want[i].successMark);
    EXPECT_EQ(ad->Diplomas->JobFailed->activeSelf(), !want[i].successMark);
    engine::GameObject* marks =
        (want[i].successMark ? ad->GreenMarksContainer : ad->RedMarksContainer).get();
    ASSERT_NE(marks, nullptr);
    // The container holds several marks, and exactly one of them may be switched on.
    int shown = 0;
    for (engine::Transform* mark : marks->transform()->children())
      shown += mark->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(JobNewsPaperTest, ABoughtPaperReplacesTheAdsWithTheBackendsNewOnes) {
  CurrencyManager::SetTrekvaleDay(6);
  // The wallet must cover two papers at 5 tickets each, as the test buys a second one at the end.
  server().Db().Execute("UPDATE ticket_wallets SET tickets = 20");
  bool loaded = false;
  CurrencyManager::RefreshCoinsAndTickets([&] { loaded = true; });
  ASSERT_TRUE(RunUntil([&] { return loaded; }, kLimit));
  JobNewsController* paper = Open(4);
  ASSERT_NE(paper, nullptr);
  // The old ids are kept by value, since the ads themselves are destroyed by the purchase.
  std::set<int64_t> before;
  for (std::size_t i = 0; i < paper->jobObjects.size(); ++i) before.insert(Ad(paper, i)->job.JobId);
  // Set by hand to show that the purchase clears it.
  paper->HasRejectedJob = true;
  paper->GetNewNewspaper();
  // Taps while it is paid for and while the new ads come in buy nothing.
  RunFor(0.3);
  paper->GetNewNewspaper();
  // The old ads go a frame before the new listing is asked for.
  ASSERT_TRUE(RunUntil([&] { return paper->jobObjects.empty(); }, kLimit));
  paper->GetNewNewspaper();
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(City::kJobsForCityScript) == 2; }, kLimit));
  EXPECT_FALSE(paper->HasRejectedJob);
  // The second listing request carries the mark for a new paper.
  EXPECT_EQ(Calls(City::kJobsForCityScript).at(1).Field("nk"), "1");
  EXPECT_EQ(Calls(CurrencyManager::kAddTicketsScript).at(0).Field("t"), "-5");
  ASSERT_TRUE(RunUntil([&] { return paper->jobObjects.size() == 4 && Ad(paper, 0); }, kLimit));
  // Waits out the slide-in, so ads added twice or late would show in the count.
  RunFor(JobNewsController::kSlideSeconds + 0.5);
  EXPECT_EQ(paper->jobObjects.size(), 4u);
  for (std::size_t i = 0; i < paper->jobObjects.size(); ++i)
    EXPECT_EQ(before.count(Ad(paper, i)->job.JobId), 0u) << Ad(paper, i)->job.JobId;
  // Three calls so far have led to one payment and one new listing, and the wallet went from 20 to
  // 15.
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddTicketsScript), 1);
  EXPECT_EQ(TimesPosted(City::kJobsForCityScript), 2);
  EXPECT_EQ(server().Db().Query("SELECT tickets FROM ticket_wallets").at(0)["tickets"], 15);

  // Once the new paper is in, the offer sells the next one.
  paper->GetNewNewspaper();
  ASSERT_TRUE(RunUntil([&] { return TimesPosted(City::kJobsForCityScript) == 3; }, kLimit));
  EXPECT_EQ(TimesPosted(CurrencyManager::kAddTicketsScript), 2);
}

TEST_F(JobNewsPaperTest, NoCloseButtonBeforeTheFirstDetailPopupWhileBackStillCloses) {
  JobNewsController* paper = Open(4);
  ASSERT_NE(paper, nullptr);
  EXPECT_FALSE(paper->CloseButton->activeSelf());
  Ad(paper, 0)->job.JobChainId = 0;
  Ad(paper, 0)->Clicked();
  EXPECT_TRUE(paper->DetailPopup->gameObject()->activeSelf());
  // The popup stores the pref when it is shown, while the page looks at it on opening. That is why
  // the button is missing until the page is opened again.
  EXPECT_EQ(PlayerPrefs::GetInt(JobNewsJobPopup::kShownPref), 1);
  EXPECT_FALSE(paper->CloseButton->activeSelf()) << "not for this opening";
  engine::World::Current().input().PressBack();
  RunFor(JobNewsController::kDestroyDelay + 0.2);
  EXPECT_EQ(GameObject::Find(JobNewsController::kSceneName), nullptr);

  // The next opening has it; taps count from a second after the start.
  paper = Open(4);
  ASSERT_NE(paper, nullptr);
  ASSERT_TRUE(paper->CloseButton->activeSelf());
  // This tap comes too early. Closing would add the suffix to the page's name, so the unchanged
  // name shows that it was ignored.
  paper->CloseButtonClicked();
  EXPECT_NE(paper->gameObject()->name(),
            std::string(JobNewsController::kSceneName) + JobNewsController::kClosingSuffix);
  RunFor(1);
  paper->CloseButtonClicked();
  // The button goes at once, well before the page itself is destroyed.
  EXPECT_FALSE(paper->CloseButton->activeSelf());
  RunFor(JobNewsController::kDestroyDelay + 0.2);
  EXPECT_EQ(GameObject::Find(JobNewsController::kSceneName), nullptr);
}

TEST_F(JobNewsPaperTest, TheDetailPopupDimsThePageAndHidesAtTheEndOfItsAnimation) {
  AudioHandler* audio = AudioHandler::Instance();
  ASSERT_NE(audio, nullptr);
  JobNewsController* paper = Open(1);
  ASSERT_NE(paper, nullptr);
  JobNewsJobPrefab* ad = Ad(paper, 0);
  ad->job.JobChainId = 0;
  ad->job.SearchPreassure = 2;
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialScript>();
  // Empties the instance slot by hand, so that finding this tutorial in it after the click is the
  // sign of the refresh.
  engine::ReleaseInstanceSlot(tutorial);
  Frames(1);
  // Silenced first, so a playing sound afterwards can only come from the click.
  audio->secondaryButtonDown->Stop();
  ad->Clicked();
  JobNewsJobPopup* popup = paper->DetailPopup.get();
  ASSERT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(audio->secondaryButtonDown->isPlaying());
  EXPECT_FLOAT_EQ(audio->secondaryButtonDown->volume(), 0.5f);
  EXPECT_EQ(TutorialScript::Instance(), tutorial) << "the city's tutorial is refreshed";
  EXPECT_EQ(popup->JobPreassureBg->text, "Pressure background 2");
  EXPECT_EQ(popup->JobPreassure->text, "Pressure 2");
  Frames(1);
  // One frame in, the overlay has barely begun to fade, so the dimming is gradual and not a jump.
  EXPECT_LT(popup->DarkOverlay->alpha, 0.5f);
  RunFor(JobNewsJobPopup::kOverlaySeconds + 0.1);
  EXPECT_FLOAT_EQ(popup->DarkOverlay->alpha, 1);

  // A tap beside its button: the overlay fades and the popup goes when its
  // hide animation ends.
  popup->gameObject()->SendMessage(RaycastHandler::kClicked);
  // Halfway through the hide animation the popup must still be active, or the player would see it
  // vanish.
  RunFor(JobNewsJobPopup::kHideSeconds / 2);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_LT(popup->DarkOverlay->alpha, 1);
  RunFor(JobNewsJobPopup::kHideSeconds);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Opened again, it shows again.
  ad->Clicked();
  // Longer than a whole hide, so a switch-off left over from the first closing would be caught
  // here.
  RunFor(JobNewsJobPopup::kHideSeconds + 0.2);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
}

TEST_F(JobNewsPaperTest, ThePageAndTheCallSlideInAndOutByTheirShowFlags) {
  JobNewsController* paper = Open(1);
  ASSERT_NE(paper, nullptr);
  // Reads the animator's target and not the position, so the flag changes at once while the slide
  // is still running.
  const auto shown = [](const engine::Ref<GameObject>& view) {
    return view->GetComponent<engine::Animator>()->GetBool(JobNewsController::kShowParameter);
  };
  EXPECT_TRUE(shown(paper->Content));
  // To the phone and back: the page slides out, the call in, and back.
  paper->SwitchToPhone(false);
  EXPECT_FALSE(shown(paper->Content));
  // The call view is switched on only after the page has had time to slide out.
  ASSERT_TRUE(RunUntil([&] { return paper->JobCallContent->activeSelf(); }, kLimit));
  // The show flag follows in the frame after the view becomes active.
  Frames(1);
  EXPECT_TRUE(shown(paper->JobCallContent));
  paper->SwitchBackToNewsPaper();
  EXPECT_FALSE(shown(paper->JobCallContent));
  ASSERT_TRUE(RunUntil([&] { return paper->Content->activeSelf(); }, kLimit));
  EXPECT_TRUE(shown(paper->Content));
  paper->CloseFromPaper();
  EXPECT_FALSE(shown(paper->Content));
}

TEST_F(JobNewsPaperTest, ThePopupStackOpensItByNameAndItsCloseReachesIt) {
  CameraHandler::BuildRig();
  Frames(1);
  JobNewsController::ShowPopupInsideTouristCenter();
  ASSERT_TRUE(RunUntil([&] { return Paper() && !Paper()->jobObjects.empty(); }, kLimit));
  JobNewsController* paper = Paper();
  EXPECT_TRUE(paper->InsideTouristCenter);
  // The opening page takes the static flag and resets it, so a later ordinary opening does not
  // count as one from the tourist center.
  EXPECT_FALSE(JobNewsController::OpenedInTouristCenter()) << "handed over once";
  // Gets past the first second, in which a close is not accepted.
  RunFor(1);
  PopupsManager::Instance()->ClosePopup();
  RunFor(JobNewsController::kDestroyDelay + 0.5);
  EXPECT_EQ(GameObject::Find(JobNewsController::kSceneName), nullptr);
  EXPECT_EQ(Paper(), nullptr);
}

}  // namespace
