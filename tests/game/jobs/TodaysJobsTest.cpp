// Today's jobs beside the wheel: the sliding tab, the rows and their grey
// for a category used today, the diplomas, and the swap of the day's jobs.
#include <chrono>
#include <optional>
#include <string>

#include "JobWheelFixture.h"
#include "backend/Fault.h"
#include "engine/SpriteRenderer.h"
#include "game/common/AlphaScript.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/jobs/JobsTodaysJobsPopup.h"
#include "game/jobs/JobsTodaysJobsToggle.h"
#include "game/jobs/TodaysJobsCategory.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;
using wheel_test::JobWheelTest;
using wheel_test::kLimit;

namespace {

// Each test opens the wheel with OpenPanel, acts by tapping named objects or calling the tab or
// its popup directly, lets time pass with RunFor or RunUntil, and then reads rows, bands,
// PlayerPrefs and counted posts. Rows are looked up by category id, 1 to 8.
class TodaysJobsTest : public JobWheelTest {
 protected:
  // Opens the wheel, lets the tab settle out of sight and the rows fill.
  void OpenPanel() {
    Open();
    RunFor(1.5);
    // Waits on the rows' state because they fill at their own pace. A failed ASSERT in a helper
    // leaves only the helper, so the calling test still runs on with the failure recorded.
    ASSERT_TRUE(RunUntil([&] { return RowsFilled(); }, kLimit));
  }
  // False while a row is missing or holds no Job. Resetting the Jobs therefore turns this into a
  // probe for a refill, which the swap test relies on.
  bool RowsFilled() const {
    for (int64_t id = 1; id <= 8; ++id)
      if (!Row(id) || !Row(id)->Job) return false;
    return true;
  }
  JobsTodaysJobsToggle* Tab() const { return Controller()->TodaysJobsToggle.get(); }
  // Null when there is no object of that name or it lacks the component; category 3 is looked up
  // as "TodaysJob3".
  TodaysJobsCategory* Row(int64_t categoryId) const {
    GameObject* go = GameObject::Find("TodaysJob" + std::to_string(categoryId));
    return go ? go->GetComponent<TodaysJobsCategory>() : nullptr;
  }
  static float Alpha(TodaysJobsCategory* row) { return row->GetComponent<AlphaScript>()->alpha; }
  // Judges by red and green alone, each within 0.001 of kGrey.
  static bool Grey(TodaysJobsCategory* row) {
    const engine::Color c = row->BackgroundColor->color();
    return std::abs(c.r - TodaysJobsCategory::kGrey) < 1e-3f &&
           std::abs(c.g - TodaysJobsCategory::kGrey) < 1e-3f;
  }
  float TabX() const { return Tab()->transform()->localPosition().x; }
};

TEST_F(TodaysJobsTest, TheTabSlidesOutAndInAndIgnoresTapsWhileMoving) {
  OpenPanel();
  EXPECT_FLOAT_EQ(TabX(), Tab()->HiddenX);
  ASSERT_TRUE(Tap("TodaysJobsTab"));
  // Shown flips with the tap, before the panel has moved. That is why it can tell below whether
  // the tap at 0.2 s was taken: an accepted one would have turned it false again.
  EXPECT_TRUE(Tab()->Shown);
  EXPECT_EQ(PlayerPrefs::GetInt(JobsTodaysJobsToggle::kSeenTodaysJobsPref), 1);
  RunFor(0.2);
  ASSERT_TRUE(Tap("TodaysJobsTab"));
  EXPECT_TRUE(Tab()->Shown) << "a tap during the slide is ignored";
  // 0.7 s after the first tap the slide is over, so the next tap counts.
  RunFor(0.5);
  EXPECT_FLOAT_EQ(TabX(), Tab()->ShownX);
  ASSERT_TRUE(Tap("TodaysJobsTab"));
  RunFor(0.6);
  EXPECT_FALSE(Tab()->Shown);
  EXPECT_FLOAT_EQ(TabX(), Tab()->HiddenX);
}

TEST_F(TodaysJobsTest, TheSwapIntroShowsOnceAndNeverForAMagnet) {
  OpenPanel();
  GameObject* intro = Tab()->SwapIntroOverlay.get();
  // The argument marks an opening for a magnet and gives no direction: each call reverses the tab.
  // The calls here open, close, open, close and open it.
  Tab()->Toggle(true);
  RunFor(0.6);
  EXPECT_FALSE(intro->activeSelf()) << "not when opened for a magnet";
  // A magnet's opening must not use up the single showing, so the pref stays 0 until the ordinary
  // opening below.
  EXPECT_EQ(PlayerPrefs::GetInt(JobsTodaysJobsToggle::kSeenSwapJobsPref), 0);
  Tab()->Toggle(false);
  RunFor(0.6);

  Tab()->Toggle(false);
  EXPECT_TRUE(intro->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(JobsTodaysJobsToggle::kSeenSwapJobsPref), 1);
  // Put away by hand, so that the last check can only fail if the final opening brings the intro
  // back.
  intro->SetActive(false);
  RunFor(0.6);
  Tab()->Toggle(false);
  RunFor(0.6);
  Tab()->Toggle(false);
  EXPECT_FALSE(intro->activeSelf());
}

TEST_F(TodaysJobsTest, TheSwapIntroWaitsUntilSwappingIsUnlocked) {
  // Set before the panel opens; on this day swapping is still locked. The pref then stays 0, so
  // the intro is not recorded as seen.
  CurrencyManager::SetTrekvaleDay(2);
  OpenPanel();
  Tab()->Toggle(false);
  EXPECT_FALSE(Tab()->SwapIntroOverlay->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(JobsTodaysJobsToggle::kSeenSwapJobsPref), 0);
}

TEST_F(TodaysJobsTest, RowsShowTodaysJobsAndGreyTheCategoriesUsedToday) {
  // The lock has to exist before the rows fill, as they are expected to come up grey from the
  // start.
  LockToday(3);
  OpenPanel();
  RunFor(0.6);
  TodaysJobsCategory* used = Row(3);
  TodaysJobsCategory* open = Row(4);
  ASSERT_TRUE(used && open);
  EXPECT_EQ(used->JobName->text, "Job 3");
  EXPECT_EQ(open->JobName->text, "Job 4");
  EXPECT_TRUE(Grey(used));
  EXPECT_FLOAT_EQ(Alpha(used), TodaysJobsCategory::kLockedAlpha);
  EXPECT_FALSE(Grey(open));
  EXPECT_FLOAT_EQ(Alpha(open), 1);
  // Bands count from 0 and categories from 1, so category 3 is Band(2) and the open category 4 is
  // Band(3).
  EXPECT_TRUE(Band(2)->Locked);
  EXPECT_FALSE(Band(3)->Locked);
}

// Needs no wheel: the view is wired to bare objects and Show is called on it directly.
class TodaysJobsDiplomaTest : public testing_support::WorldTest {};

TEST_F(TodaysJobsDiplomaTest, TheStampAndTheDiplomaFollowTheJob) {
  struct Case {
    const char* name;
    int level;
    bool played;
    bool diploma;
    bool approved, failed;
    int shownLevel;  // 0: none
    bool success;
  };
  // The stamp follows Played and DiplomaSuccess, the diploma follows the level. A passed job of
  // level 0 is thus still approved but shows no diploma, since only levels 1 to 3 have one.
  const Case cases[] = {
      {"new level 1", 1, false, false, false, false, 1, false},
      {"failed level 2", 2, true, false, false, true, 2, false},
      {"passed level 3", 3, true, true, true, false, 3, true},
      {"level 0", 0, true, true, true, false, 0, false},
      {"level 4", 4, false, false, false, false, 0, false},
  };
  // One view serves all the cases, so Show must also switch off what the case before left on:
  // after "passed level 3", level 0 has to clear both third diplomas.
  JobDiplomaView view;
  GameObject* root = GameObject::Create("Row");
  auto make = [&](const std::string& name) { return GameObject::Create(name, root->transform()); };
  view.Approved = make("Approved");
  view.Failed = make("Failed");
  for (int i = 0; i < 3; ++i) {
    view.Diplomas[i] = make("Diploma" + std::to_string(i + 1));
    view.DiplomasSuccess[i] = make("DiplomaSuccess" + std::to_string(i + 1));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobModel job;
    job.JobLevel = c.level;
    job.Played = c.played;
    job.DiplomaSuccess = c.diploma;
    view.Show(job);
    EXPECT_EQ(view.Approved->activeSelf(), c.approved);
    EXPECT_EQ(view.Failed->activeSelf(), c.failed);
    for (int level = 1; level <= 3; ++level) {
      EXPECT_EQ(view.Diplomas[level - 1]->activeSelf(), level == c.shownLevel) << level;
      // The success diploma comes on top of the plain one. For a passed level 3, index 2 is active
      // in both arrays.
      EXPECT_EQ(view.DiplomasSuccess[level - 1]->activeSelf(), level == c.shownLevel && c.success)
          << level;
    }
  }
}

// The swap renews every row whatever the backend answers: its reply only
// says when to ask again.
TEST_F(TodaysJobsTest, ASwapSpendsOneBoosterAndRenewsEveryRowAndLock) {
  Answer(JobsTodaysJobsPopup::kSwapJobsScript, R"({"success": true, "code": 0})");
  // Both passes share one world, so the second first closes the popup and refills the boosters
  // that the first one used.
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "swap dropped" : "swap answered");
    if (dropped) {
      PopupsManager::Instance()->ClosePopup();
      RunFor(1);
      server().InjectFault(JobsTodaysJobsPopup::kSwapJobsScript, backend::Fault::Drop());
      // The fixture's count and the client's own both go back to 2, so that one spend again leaves
      // the "1" checked at the end.
      boostersLeft = 2;
      (*CurrencyManager::Data().boosters)["swap_jobs"] = 2;
    }
    LockToday(3);
    OpenPanel();
    ASSERT_TRUE(Band(2)->Locked);
    // Counted after the panel has filled, which keeps the opening's own requests out of the
    // differences below.
    const int fetches = TimesPosted(JobCategoryModel::kJobInCategoryScript);
    const int spends = TimesPosted("add_boosters.php");
    const int swaps = TimesPosted(JobsTodaysJobsPopup::kSwapJobsScript);

    // Without this RowsFilled would be true at once on the old jobs and the wait would prove
    // nothing.
    for (int64_t id = 1; id <= 8; ++id) Row(id)->Job.reset();
    // The second tap comes while the first spend is on its way.
    server().InjectFault("add_boosters.php", backend::Fault::Delay(std::chrono::milliseconds(300)),
                         1);
    ASSERT_TRUE(Tap("SwapButton"));
    ASSERT_TRUE(Tap("SwapButton"));
    ASSERT_TRUE(RunUntil([&] { return RowsFilled(); }, kLimit));
    // Leaves time for a late second spend or swap to show up before the counts are compared.
    RunFor(1);
    EXPECT_EQ(TimesPosted("add_boosters.php"), spends + 1);
    // A dropped request is tried again by the request client.
    if (dropped)
      EXPECT_GT(TimesPosted(JobsTodaysJobsPopup::kSwapJobsScript), swaps);
    else
      EXPECT_EQ(TimesPosted(JobsTodaysJobsPopup::kSwapJobsScript), swaps + 1);
    // One fetch for each of the eight rows, also when the swap request was dropped.
    EXPECT_EQ(TimesPosted(JobCategoryModel::kJobInCategoryScript), fetches + 8);
    EXPECT_EQ(PlayerPrefs::GetInt(JobsTodaysJobsPopup::kUsedSwapJobsPref), 1);
    EXPECT_FALSE(LockedToday(3));
    EXPECT_FALSE(Band(2)->Locked);
    EXPECT_FALSE(Grey(Row(3)));
    EXPECT_FLOAT_EQ(Alpha(Row(3)), 1);
    // Nothing here taps the tab, which OpenPanel leaves hidden, so the swap itself must have
    // brought it out.
    EXPECT_TRUE(Tab()->Shown) << "the panel slides in to show the new jobs";
    EXPECT_EQ(Controller()->Counters.back().AmountText->text, "1");
  }
}

TEST_F(TodaysJobsTest, ASwapWithoutABoosterOpensTheShopAndARefusedSpendDoesNothing) {
  OpenPanel();
  (*CurrencyManager::Data().boosters)["swap_jobs"] = 0;
  ASSERT_TRUE(Tap("SwapButton"));
  // The log line is checked because the popup itself may be held back by the stack.
  EXPECT_TRUE(
      Logged(engine::LogLevel::Info, std::string(BuyBoostersPopup::kOpenLog) + "swap_jobs"));
  RunFor(0.5);
  EXPECT_FALSE(Posted("add_boosters.php"));
  // When the shop opened over the panel the player closes it before he taps
  // again (the stack may have held it off, so soon after the panel).
  if (auto* shop = engine::FindObjectOfType<BuyBoostersPopup>())
    PopupsManager::Instance()->ClosePopup(shop->gameObject());
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<BuyBoostersPopup>() == nullptr; }));
  RunFor(0.5);
  // A price the shop could not use has the error popup, which takes the
  // taps until its OK closes it.
  if (SimplePopupHandler* error = SimplePopupHandler::SimplePopupInstance()) {
    error->OkeyButton->SendMessage("Clicked");
    Frames(2);
  }

  (*CurrencyManager::Data().boosters)["swap_jobs"] = 2;
  // Set before the tap so that the spend it causes is already refused.
  refuseSpends = true;
  ASSERT_TRUE(Tap("SwapButton"));
  ASSERT_TRUE(RunUntil([&] { return Posted("add_boosters.php"); }, kLimit));
  // A swap request goes out only after an accepted spend; this second gives a wrong one the time
  // to appear.
  RunFor(1);
  EXPECT_FALSE(Posted(JobsTodaysJobsPopup::kSwapJobsScript));
  // The refusal lets a later tap try again.
  refuseSpends = false;
  ASSERT_TRUE(Tap("SwapButton"));
  ASSERT_TRUE(RunUntil([&] { return Posted(JobsTodaysJobsPopup::kSwapJobsScript); }, kLimit));
}

TEST_F(TodaysJobsTest, ASwapOpensTheBandsButSpinningWaitsForTheCardsWayBack) {
  // With all eight categories used there is nothing left to spin for, so the spinner starts
  // disabled.
  for (int64_t id = 1; id <= 8; ++id) LockToday(id);
  OpenPanel();
  ASSERT_FALSE(Spinner()->SpinEnabled);
  Controller()->TodaysJobsToggle->JobsPopup->SwapJobs();
  ASSERT_TRUE(RunUntil([&] { return Posted(JobsTodaysJobsPopup::kSwapJobsScript); }, kLimit));
  RunFor(1);
  for (int order = 0; order < 8; ++order) EXPECT_FALSE(Band(order)->Locked) << order;
  // The swap frees the bands but leaves spinning off; EnableRespin, called by hand here, is what
  // turns it on.
  EXPECT_FALSE(Spinner()->SpinEnabled);
  Controller()->EnableRespin();
  EXPECT_TRUE(Spinner()->SpinEnabled);
}

}  // namespace
