// A held job against the loopback backend: the first held job's place opens
// its pre-job screen by day, the start takes the job's energy on the
// server, and the quiz asks the job's questions and pays its right answers.
#include <gtest/gtest.h>

#include <string>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/city/CityScene.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/quiz/QuestionController.h"
#include "game/services/Trekvale.h"

using namespace game;
using engine::GameObject;

namespace {

// Noon UTC of an ordinary day, so that the held job opens by itself.
using testing_support::kNoon;

class PreJobRoadTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid_ = GiveLoggedInPlayer(kNoon, 50);
  }
  // Opens the city and waits for the first held job's screen, ready for taps.
  bool OpenFirstHeldJob() {
    engine::SceneManager::LoadScene(CityScene::kRomeScene);
    if (!RunUntil([] { return Screen() && Screen()->Job_.has_value(); }, 30)) return false;
    RunFor(1);
    // Taps wait for the day's activity report.
    return RunUntil([] { return !TrekvaleManager::LoggingActivity(); }, 10);
  }

  std::string uid_;
  void SetEnergy(int64_t energy) {
    server().Db().Execute(
        "UPDATE accounts SET energy = ? WHERE id = (SELECT account_id FROM devices WHERE uid = ?)",
        {energy, std::stoll(uid_)});
  }
  static PreJobController* Screen() {
    GameObject* o = GameObject::Find(PreJobController::kSceneName);
    return o ? o->GetComponent<PreJobController>() : nullptr;
  }
};

TEST_F(PreJobRoadTest, AHeldQuizJobGoesFromItsPlaceThroughItsStartToItsPaidAnswers) {
  ASSERT_TRUE(OpenFirstHeldJob());
  const Job job = *Screen()->Job_;
  ASSERT_EQ(job.SceneName, "Question");
  const int64_t energyBefore = CurrencyManager::Energy();

  ASSERT_TRUE(Tap("PreJobStartButton"));
  QuestionController* quiz = QuestionController::Instance();
  ASSERT_TRUE(RunUntil([&] { return quiz->started && quiz->mayClick; }, 10));
  EXPECT_EQ(Calls(PreJobController::kStartJobScript).at(0).Field("j"),
            std::to_string(job.UserJobId));
  // The server took the job's energy; the reload after the start shows it.
  EXPECT_TRUE(RunUntil([&] { return CurrencyManager::Energy() < energyBefore; }, 10));
  ASSERT_FALSE(quiz->questions.empty());

  // Every right answer, tapped where it stands.
  const int asked = static_cast<int>(quiz->questions.size());
  while (QuestionController::IsShown()) {
    // A fully right quiz counts its double cash before it moves on.
    ASSERT_TRUE(RunUntil([&] { return quiz->mayClick || !QuestionController::IsShown(); }, 10));
    if (!QuestionController::IsShown()) break;
    const auto& answers =
        quiz->questions[static_cast<size_t>(quiz->currentQuestionNumber)].question.answers;
    int right = 0;
    while (right < static_cast<int>(answers.size()) && !answers[static_cast<size_t>(right)].correct)
      ++right;
    ASSERT_LT(right, static_cast<int>(answers.size())) << "a question without a right answer";
    ASSERT_TRUE(Tap("Answer" + std::to_string(right + 1)));
    Frames(1);
  }
  EXPECT_EQ(quiz->correctAnswers, asked);
  // All right pays the full salary, doubled on the job's first play.
  EXPECT_EQ(quiz->currentCash, 2 * quiz->maxSalary);
  EXPECT_GT(quiz->currentCash, 0);
  EXPECT_TRUE(RunUntil([&] { return Posted(JobsManager::kUserJobsScript); }, 10));
  // Back in the city the results popup saves what the quiz wrote.
  ASSERT_TRUE(RunUntil([&] { return Posted("save_job_results.php"); }, 20));
  const auto save = Calls("save_job_results.php").at(0);
  EXPECT_EQ(save.Field("j"), std::to_string(job.JobId));
}

TEST_F(PreJobRoadTest, AStartTheServerCannotPayForLeavesTheScreenAndItsButtonUsable) {
  SetEnergy(0);
  ASSERT_TRUE(OpenFirstHeldJob());
  ASSERT_TRUE(Tap("PreJobStartButton"));
  auto* start = GameObject::Find("PreJobStartButton")->GetComponent<PreJobStartButton>();
  ASSERT_TRUE(
      RunUntil([&] { return Posted(PreJobController::kStartJobScript) && start->mayClick; }, 10));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, PreJobController::kNoEnergyLog));
  EXPECT_NE(Screen(), nullptr);
  EXPECT_FALSE(QuestionController::IsShown());
  RunFor(1);
  EXPECT_EQ(CurrencyManager::Energy(), 0);
}

}  // namespace
