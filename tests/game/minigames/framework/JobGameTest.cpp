// The job games: one scene under each game job's scene name, pay per taken
// item, the end by the timer or the last item with the job's result and the
// way back to the city, and the quit button that stops the game and asks.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/city/CityScene.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/JobGameController.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr const char* kCity = "BackInTown";

class JobGameTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::SceneManager::Register(kCity, [](engine::Scene&) { GameObject::Create("CityRoot"); });
    Player::Data().currentCitySceneName = kCity;
  }
  // Puts the job keys as a start does and loads the game.
  // An empty job id is left out.
  JobGameController* Play(const std::string& scene, const std::string& minSuccess = "45",
                          const std::string& jobId = "9") {
    testing_support::JobLaunch launch{
        .userJobId = "60", .salaryPerItem = "15", .minSuccessSalary = minSuccess, .name = "Porter"};
    if (jobId.empty())
      ParameterPassing::ClearParameter("job_id");
    else
      launch.jobId = jobId;
    testing_support::PutJobLaunch(launch);
    engine::SceneManager::LoadScene(scene);
    Frames(3);
    return JobGameController::Instance();
  }
  // Taps the n-th item, also once it is taken and gone.
  static void TakeItem(int n) {
    auto items =
        JobGameController::Instance()->gameObject()->GetComponentsInChildren<JobGameItem>(true);
    ASSERT_GE(items.size(), static_cast<size_t>(n));
    items[static_cast<size_t>(n - 1)]->Clicked();
  }
  static std::string Result(const char* key) {
    const auto bundle = ParameterPassing::GetResultBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  bool BackInCity() {
    return RunUntil([] { return GameObject::Find("CityRoot") != nullptr; }, 45);
  }
};

TEST_F(JobGameTest, EverySeededGameJobHasAGameThatReadsTheJobKeys) {
  for (const char* scene : JobGameController::kSceneNames) {
    SCOPED_TRACE(scene);
    JobGameController* game = Play(scene);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->JobName, "Porter");
    EXPECT_EQ(game->JobId, 9);
    EXPECT_EQ(game->UserJobId, 60);
    EXPECT_EQ(game->SalaryPerItem, 15);
    EXPECT_EQ(game->MinSuccessSalary, 45);
    EXPECT_TRUE(game->timerRunning);
  }
}

TEST_F(JobGameTest, TheTimerEndsTheGameWithTheEarningsSoFarAndTheCityComesBack) {
  const struct {
    int taken;
    const char* diploma;
  } cases[] = {{2, "0"}, {3, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken);
    ParameterPassing::ClearResults();
    EnergyProgressCircle::WaitForPopups() = false;
    JobGameController* game = Play("PizzaGame");
    ASSERT_NE(game, nullptr);
    for (int i = 1; i <= c.taken; ++i) TakeItem(i);
    // A taken item pays once.
    TakeItem(1);
    EXPECT_EQ(game->earnings, 15 * c.taken);
    ASSERT_TRUE(BackInCity());
    const struct {
      const char* key;
      std::string value;
    } results[] = {{"post_job", "1"},
                   {"job_id", "9"},
                   {"user_job_id", "60"},
                   {"earned_cash", std::to_string(15 * c.taken)},
                   {"received_diploma", c.diploma}};
    for (const auto& r : results) EXPECT_EQ(Result(r.key), r.value) << r.key;
    EXPECT_TRUE(EnergyProgressCircle::WaitForPopups());
  }
}

TEST_F(JobGameTest, TakingTheLastItemEndsTheGameAtOnce) {
  JobGameController* game = Play("CourierGame", "150");
  ASSERT_NE(game, nullptr);
  for (int i = 1; i <= JobGameController::kItems; ++i) TakeItem(i);
  EXPECT_TRUE(game->ended);
  EXPECT_EQ(Result("earned_cash"), std::to_string(15 * JobGameController::kItems));
  EXPECT_EQ(Result("received_diploma"), "1");
  EXPECT_TRUE(BackInCity());
}

TEST_F(JobGameTest, QuittingAsksFirstNoGoesOnAndYesEndsWithTheEarningsSoFar) {
  JobGameController* game = Play("SafariGame");
  ASSERT_NE(game, nullptr);
  TakeItem(1);
  RunFor(1);
  ASSERT_TRUE(Tap("JobExitButton"));
  ASSERT_TRUE(RunUntil([] { return ExitGamePopupScript::Showing(); }, 5));
  EXPECT_FALSE(game->timerRunning);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const float left = game->timeLeft;
  // Nothing pays while the question is open.
  TakeItem(2);
  RunFor(2);
  EXPECT_EQ(game->timeLeft, left);
  EXPECT_EQ(game->earnings, 15);

  // The back key answers no: the game goes on where it stopped.
  world().input().PressBack();
  ASSERT_TRUE(RunUntil([] { return !ExitGamePopupScript::Showing(); }, 5));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(game->timerRunning);
  EXPECT_FALSE(game->ended);
  RunFor(1);
  EXPECT_LT(game->timeLeft, left);
  TakeItem(2);
  EXPECT_EQ(game->earnings, 30);

  RunFor(1);
  ASSERT_TRUE(Tap("JobExitButton"));
  ASSERT_TRUE(RunUntil([] { return ExitGamePopupScript::Showing(); }, 5));
  RunFor(0.5);
  ASSERT_TRUE(Tap("YesButton"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ASSERT_TRUE(BackInCity());
  EXPECT_EQ(Result("post_job"), "1");
  EXPECT_EQ(Result("earned_cash"), "30");
  EXPECT_EQ(Result("received_diploma"), "0");
  EXPECT_TRUE(EnergyProgressCircle::WaitForPopups());
}

// The exit button is dead once the game has ended, so a game that knows no
// city must still take the player somewhere: the start city.
TEST_F(JobGameTest, WithoutACityTheEndedGameGoesToTheStartCity) {
  engine::SceneManager::Register(CityScene::kRomeScene,
                                 [](engine::Scene&) { GameObject::Create("StartCityRoot"); });
  Player::Data().currentCitySceneName.reset();
  JobGameController* game = Play("PorterGame");
  ASSERT_NE(game, nullptr);
  TakeItem(1);
  game->EndGame();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, JobGameController::kNoCityLog));
  ASSERT_TRUE(RunUntil([] { return GameObject::Find("StartCityRoot") != nullptr; }, 45));
  EXPECT_EQ(Result("job_id"), "9");
  EXPECT_EQ(Result("earned_cash"), "15");
}

// Without its job id the game writes no result for the city to save, and
// still goes back.
TEST_F(JobGameTest, WithoutAJobIdNoResultIsWritten) {
  for (const char* id : {"", "abc"}) {
    SCOPED_TRACE(id);
    ParameterPassing::ClearResults();
    JobGameController* game = Play("GelatoGame", "45", id);
    ASSERT_NE(game, nullptr);
    TakeItem(1);
    game->EndGame();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, JobGameController::kNoResultLog));
    ASSERT_TRUE(BackInCity());
    for (const char* key : {"post_job", "job_id", "earned_cash", "received_diploma"})
      EXPECT_EQ(Result(key), "<none>") << key;
  }
}

// The question taken down without an answer must not leave the game frozen
// and its exit button refusing every tap.
TEST_F(JobGameTest, AQuestionGoneWithoutAnAnswerLeavesTheGameRunningAndAskable) {
  JobGameController* game = Play("PorterGame");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(Tap("JobExitButton"));
  ASSERT_TRUE(RunUntil([] { return ExitGamePopupScript::Showing(); }, 5));
  ASSERT_EQ(engine::Time::timeScale(), 0);
  engine::Destroy(GameObject::Find(ExitGamePopupScript::kSceneName));
  Frames(2);
  EXPECT_FALSE(ExitGamePopupScript::Showing());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ASSERT_TRUE(Tap("JobExitButton"));
  EXPECT_TRUE(RunUntil([] { return ExitGamePopupScript::Showing(); }, 5));
  world().input().PressBack();
  ASSERT_TRUE(RunUntil([] { return !ExitGamePopupScript::Showing(); }, 5));
  EXPECT_TRUE(game->timerRunning);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
