// The Pad in Rome on the loopback backend: cached by the city and shown
// again from the cache, one claim at a time however often the player taps,
// a claim cut short by closing the Pad, the celebration after the last
// task row, and replies it must not trust.
#include <gtest/gtest.h>

#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SkeletonAnimation.h"
#include "game/activities/pad/PadController.h"
#include "game/common/ParameterPassing.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

constexpr double kLimit = 15;

class PadControllerTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    // The world clock is set first, then the backend is tied to it, and only then is the player
    // made, with a time 20 * 86400 = 1,728,000 seconds before kNoon.
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    // The server's tables are keyed by account id while login hands out a uid, so the id is looked
    // up once here for the helpers below.
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
                   .at(0)["account_id"]
                   .get<int64_t>();
  }

  void SetCounter(const std::string& counter, int64_t value) {
    // City 6 is fixed in the statement. Setting a counter twice overwrites it, so a test need not
    // know whether a row exists. Tests write counters before entering the city, because the Pad's
    // model is loaded from them.
    server().Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, ?) "
        "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
        {account_, counter, value});
  }
  int64_t ServerStars() {
    return server()
        .Db()
        .Query("SELECT stars FROM accounts WHERE id = ?", {account_})
        .at(0)["stars"]
        .get<int64_t>();
  }

  // The city cached the Pad and it has its first model.
  PadController* CachedPad() {
    // Stays null when the wait runs out, since the result of RunUntil is dropped; callers must
    // check the pointer. A cached popup counts only once its Pad model is set.
    PadController* pad = nullptr;
    RunUntil(
        [&] {
          auto* popups = PopupsManager::Existing();
          if (!popups) return false;
          for (auto& cached : popups->CachedPopups)
            if (cached)
              if (auto* c = cached->GetComponent<PadController>(); c && c->Pad) pad = c;
          return pad != nullptr;
        },
        kLimit);
    return pad;
  }
  // Needs EnterCity first, which is what puts the Pad in the cache. The pointer taken from the
  // cache stays good after ShowPopup because the cached object itself is shown.
  PadController* ShowPad() {
    PadController* pad = CachedPad();
    if (!pad) return nullptr;
    PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
    Settle();
    RunFor(2);
    return pad;
  }
  void Settle() {
    // ASSERT in a helper leaves only the helper. A timeout marks the test failed, but the caller
    // runs on unless it checks.
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
  }
  // The row bound to that star number, or null.
  static PadTask* Row(PadController* pad, int star) {
    // Extra tasks are skipped because they are not city stars. The pointer is borrowed from
    // pad->Tasks and a finished claim removes its row, so look the row up again after each claim.
    for (auto& row : pad->Tasks)
      if (row && !row->IsExtraStar && row->StarModel && row->StarModel->Star == star)
        return row.get();
    return nullptr;
  }
  void Claimed(PadController* pad, int star) {
    // Waits for both the released lock and the missing row; either alone could be seen while the
    // claim is still finishing. Call it inside ASSERT_NO_FATAL_FAILURE so that a timeout stops the
    // test.
    ASSERT_TRUE(RunUntil([&] { return !PadTask::Claiming() && !Row(pad, star); }, kLimit))
        << "the claim of star " << star << " ends with its row gone";
  }

  std::string uid_;
  int64_t account_ = 0;
};

TEST_F(PadControllerTest, OneClaimOnTwoTapsAndTheStarFillsTheNextHeaderSlot) {
  SetCounter("jobs", 2);  // star 2 done too
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  PadTask* three = Row(pad, 3);
  PadTask* two = Row(pad, 2);
  ASSERT_TRUE(three && two);
  ASSERT_TRUE(three->ClaimButton->activeSelf());
  EXPECT_FALSE(Row(pad, 1)->ClaimButton->activeSelf()) << "not done: the greyed button";
  EXPECT_TRUE(Row(pad, 1)->UnclaimableButton->activeSelf());
  EXPECT_EQ(pad->NextTargetStar.get(), pad->Stars[0].get());
  // Cleared so that the 1 read below can only come from this claim.
  engine::PlayerPrefs::DeleteKey(PadTask::kStarClaimPref);

  // No frame runs between these three calls. The claim lock is shared by all rows, so it stops the
  // repeated tap on star 3 as well as the tap on star 2, and one post goes out.
  three->Claim();
  three->Claim();
  two->Claim();
  Settle();
  EXPECT_EQ(TimesPosted(PadTask::kClaimStarScript), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PadTask::kStarClaimPref), 1)
      << "set after an accepted claim";
  ASSERT_NO_FATAL_FAILURE(Claimed(pad, 3));
  EXPECT_EQ(ServerStars(), 1);
  // Header slots fill by the number of claimed stars, not by star number: claiming star 3 first
  // lights slot 0 and moves the target to slot 1.
  EXPECT_TRUE(pad->Stars[0]->activeSelf());
  EXPECT_EQ(pad->NextTargetStar.get(), pad->Stars[1].get());
  // The remaining rows moved up; the next claim goes through.
  ASSERT_EQ(Row(pad, 2), pad->Tasks.front().get());
  // The lock is free again, so this post brings the running count from 1 to 2.
  Row(pad, 2)->Claim();
  Settle();
  EXPECT_EQ(TimesPosted(PadTask::kClaimStarScript), 2);
  ASSERT_NO_FATAL_FAILURE(Claimed(pad, 2));
  EXPECT_EQ(ServerStars(), 2);
}

TEST_F(PadControllerTest, AStarClaimedWhileALoadIsOutStaysClaimedOnItsRow) {
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  // The load goes out first, so its reply still has the star unclaimed.
  pad->RefreshCache();
  Row(pad, 3)->Claim();
  Settle();
  RunFor(0.5);
  ASSERT_NE(pad->Location(), nullptr);
  EXPECT_TRUE(pad->Location()->StarClaimedSet(3)) << "the reply read after the claim";
  PadTask* row = Row(pad, 3);
  // Either outcome is right: the claim animation may have removed the row already, or the redrawn
  // row must carry the claimed mark.
  EXPECT_TRUE(!row || row->BoundClaimed()) << "the row shows its star claimed";
  // The refresh's redraw keeps the claim's animation going to its end.
  ASSERT_NO_FATAL_FAILURE(Claimed(pad, 3));
  EXPECT_EQ(pad->Location()->StarsUnclaimed(), 0);
  EXPECT_EQ(ServerStars(), 1);
}

TEST_F(PadControllerTest, ARefusedClaimReleasesTheLockAndKeepsTheButton) {
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  engine::PlayerPrefs::DeleteKey(PadTask::kStarClaimPref);
  // The canned refusal stands in for the backend's answer, so the server's star count must still
  // be 0 at the end.
  Answer(PadTask::kClaimStarScript, R"({"success": false, "code": 24})");
  Row(pad, 3)->Claim();
  Settle();
  Frames(2);
  EXPECT_FALSE(PadTask::Claiming());
  ASSERT_NE(Row(pad, 3), nullptr);
  EXPECT_TRUE(Row(pad, 3)->ClaimButton->activeSelf());
  // The preference is written only for an accepted claim, so after a refusal the key must not
  // exist at all.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PadTask::kStarClaimPref));
  EXPECT_EQ(ServerStars(), 0);
}

TEST_F(PadControllerTest, AClaimCutShortByClosingReleasesTheLockAndTheNextShowingRebuilds) {
  SetCounter("jobs", 2);
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  Row(pad, 3)->Claim();
  Settle();
  RunFor(0.5);  // the star is on its way
  // Checks that the animation is still running; otherwise the close below would interrupt nothing.
  ASSERT_TRUE(PadTask::Claiming());
  pad->Close();
  RunFor(1);
  EXPECT_FALSE(pad->gameObject()->activeSelf()) << "closed into the cache";
  EXPECT_FALSE(PadTask::Claiming()) << "the lock goes with the animation";
  EXPECT_TRUE(Logged(engine::LogLevel::Info, PadTask::kCutShortLog));

  PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
  Settle();
  RunFor(2);
  ASSERT_TRUE(pad->gameObject()->activeSelf());
  // The server accepted the claim before the Pad closed, so only the drawing was lost and the next
  // showing rebuilds it from the reply.
  EXPECT_EQ(Row(pad, 3), nullptr) << "the claimed star's row is gone";
  EXPECT_TRUE(pad->Stars[0]->activeSelf()) << "its header slot is shown";
  ASSERT_NE(Row(pad, 2), nullptr);
  Row(pad, 2)->Claim();
  Settle();
  EXPECT_EQ(TimesPosted(PadTask::kClaimStarScript), 2) << "later claims are heard";
  ASSERT_NO_FATAL_FAILURE(Claimed(pad, 2));
  EXPECT_EQ(ServerStars(), 2);
}

TEST_F(PadControllerTest, TheLastRowsClaimSetsOffTheCelebrationOnTheNextClose) {
  // Four of the five stars start out claimed, which leaves star 3 as the only task row.
  for (int s : {1, 2, 4, 5}) SetCounter("star" + std::to_string(s) + "_claimed", 1);
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  ASSERT_EQ(pad->Tasks.size(), 1u);
  EXPECT_EQ(pad->InviteTasks.size(), 1u) << "the invite row below one task row";
  Row(pad, 3)->Claim();
  Settle();
  ASSERT_NO_FATAL_FAILURE(Claimed(pad, 3));
  EXPECT_TRUE(pad->Tasks.empty());
  EXPECT_TRUE(pad->InviteTasks.empty()) << "startable extra tasks leave no invite row";
  EXPECT_TRUE(pad->AllTasksCompleted->activeSelf());
  EXPECT_TRUE(pad->ShouldShowCityCompleted);

  // With the flag set, this close hides the container and plays the celebration instead of
  // deactivating the Pad; the Pad goes inactive only when that ends.
  pad->Close();
  Frames(2);
  auto* skeleton = pad->CityCompleted->GetComponent<engine::SkeletonAnimation>();
  EXPECT_TRUE(pad->CityCompleted->activeSelf());
  EXPECT_FALSE(pad->Container->activeSelf());
  ASSERT_NE(skeleton->GetCurrent(0), nullptr);
  EXPECT_TRUE(RunUntil([&] { return !pad->gameObject()->activeSelf(); }, kLimit))
      << "closes at the celebration's end";
  EXPECT_FALSE(pad->CityCompleted->activeSelf());
  EXPECT_FALSE(pad->ShouldShowCityCompleted);
}

TEST_F(PadControllerTest, AnUnreadableRefreshKeepsTheShownPad) {
  EnterCity(CityArrival::FromStartScreen);
  PadController* pad = ShowPad();
  ASSERT_NE(pad, nullptr);
  // Keeps hold of the model so that the check below can tell the same object from a newly parsed
  // one.
  const auto shown = pad->Pad;
  const size_t rows = pad->Tasks.size();
  pad->Close();
  RunFor(1);
  // The reply reports success, so only its body is at fault: visited holds a word where a number
  // belongs.
  Answer(PadController::kPadScript,
         R"({"success": true, "code": 0, "data": {"location": {"id": 6, "name": "Rome",
             "visited": "one", "stars": [], "extra_stars": [], "souvenirs": []}}})");
  PopupsManager::Instance()->ShowPopup(PadController::kPopupName, false, false);
  Settle();
  RunFor(2);
  EXPECT_EQ(pad->Pad, shown) << "the previous model stays";
  EXPECT_EQ(pad->Tasks.size(), rows);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, PadController::kUnreadableLog));
}

}  // namespace
