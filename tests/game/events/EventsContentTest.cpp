// The areas below the events and the arena reach the season pass, the cinema
// and the leagues only through the slots those areas fill as they register:
// a slot left empty silently stops a mission count, a film's pay or the
// league list, so each is checked from the lower side.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "GameTest.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/arena/PvPManager.h"
#include "game/city/CityController.h"
#include "game/common/UserPassMissionType.h"
#include "game/economy/UserDataManager.h"
#include "game/events/MoviesManager.h"
#include "game/events/TrekvalePassManager.h"
#include "game/jobs/PostJobController.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/quiz/street/SingleQuestionController.h"
#include "game/services/QzSupersonicManager.h"

using namespace game;

namespace {

constexpr const char* kUserData = "get_user_additional_info.php";
constexpr const char* kUserDataSave = "set_user_additional_info.php";
// The pass in kRecord ends 500,000 seconds after this time and its missions 400,000 seconds after
// it, so both still run throughout a test. Moving this past 1700400000 would leave no running
// missions to count on.
constexpr int64_t kNow = 1'700'000'000;

// A running pass with a questions and a coins mission.
constexpr const char* kRecord =
    R"({"Pass":{"Season":3,"ExpiresAt":1700500000,"Tier":0,"Tokens":0,"ClaimedTiers":[],)"
    R"("Missions":{"ExpiresAt":1700400000,"Missions":[)"
    R"({"MissionType":2,"Reward":5,"Target":10,"Current":0,"Claimed":false},)"
    R"({"MissionType":3,"Reward":5,"Target":5000,"Current":0,"Claimed":false}]}}})";

using CollectSlot = std::function<void(UserPassMissionType, int64_t)>;

// The slot is kept as a function that fetches it, so the hook is read when the case runs and not
// when the table is built.
struct ReporterCase {
  const char* reporter;
  std::function<CollectSlot()> slot;
};

class EventsContentTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    world().clock().Set(kNow, 0);
  }

  // Serves kRecord inside the usual success envelope, accepts saves, then waits for pendingInit to
  // drop, since the pass data is read from the record that arrives.
  void LoadRecord() {
    server().Handle(kUserData, [](const backend::ScriptCall&) {
      return backend::Reply::Text(
          std::string(R"({"success":true,"code":0,"data":)") + kRecord + "}", backend::kJsonType);
    });
    Answer(kUserDataSave, R"({"success":true,"code":0})");
    UserDataManager::Init();
    ASSERT_TRUE(RunUntil([] { return !UserDataManager::Instance()->pendingInit; }, 30));
    ASSERT_NE(UserDataManager::GetPassData(), nullptr);
  }
  // The index follows the order in kRecord: 0 is the questions mission, 1 the coins mission.
  static int Mission(size_t i) {
    return UserDataManager::GetPassData()->Missions->Missions->at(i).Current;
  }
};

TEST_F(EventsContentTest, EveryReporterAddsToThePassMissions) {
  const ReporterCase cases[] = {
      {"job result", [] { return PostJobController::hooks().collectPassMissionScores; }},
      {"street question",
       [] { return SingleQuestionController::hooks().collectPassMissionScores; }},
      {"street question popup",
       [] { return SingleQuestion2Controller::hooks().collectPassMissionScores; }},
      {"ads", [] { return QzSupersonicManager::hooks().collectPassMissionScores; }},
  };
  LoadRecord();
  // The record is loaded once for the whole table, so progress adds up from case to case. After
  // the four reporters the missions stand at 4 of 10 questions and 160 of 5000 coins, both short
  // of their targets.
  int questions = 0;
  int coins = 0;
  for (const ReporterCase& c : cases) {
    SCOPED_TRACE(c.reporter);
    const CollectSlot collect = c.slot();
    // Calling an empty std::function throws, so an unfilled slot has to end the test here, with
    // the reporter's name in the trace.
    ASSERT_TRUE(collect);
    collect(UserPassMissionType::Questions, 1);
    collect(UserPassMissionType::Coins, 40);
    // The expected total is raised inside the check itself: the second reporter must find 2
    // questions and 80 coins.
    EXPECT_EQ(Mission(0), questions += 1);
    EXPECT_EQ(Mission(1), coins += 40);
  }
}

TEST_F(EventsContentTest, TheCityStartsThePassAndTheLeagues) {
  const CityController::Hooks& city = CityController::hooks();
  ASSERT_TRUE(city.initPass);
  ASSERT_TRUE(city.initLeagues);
  // Checked first, because a pass that was already initiated would make the check after initPass()
  // prove nothing. The null PvPManager below serves the leagues in the same way.
  ASSERT_FALSE(TrekvalePassManager::Initiated());
  city.initPass();
  EXPECT_TRUE(TrekvalePassManager::Initiated());
  ASSERT_EQ(PvPManager::Instance(), nullptr);
  city.initLeagues();
  EXPECT_NE(PvPManager::Instance(), nullptr);
}

TEST_F(EventsContentTest, TheAdsPayTheOpenCinemaOnly) {
  const auto& reward = QzSupersonicManager::hooks().cinemaReward;
  ASSERT_TRUE(reward);
  // Asking the slot is always allowed: without a cinema it hands back an empty function, which the
  // caller has to test before calling.
  EXPECT_FALSE(reward());
  Answer(MoviesManager::kVideoRewardScript, R"({"success":true,"code":0})");
  auto* cinema = engine::GameObject::Create("Cinema")->AddComponent<MoviesManager>();
  Frames(1);
  const std::function<void()> pay = reward();
  ASSERT_TRUE(pay);
  // Fetching the function must not pay by itself; the film counts as shown once pay() is called.
  EXPECT_FALSE(cinema->afterMovieShown);
  pay();
  EXPECT_TRUE(cinema->afterMovieShown);
}

}  // namespace
