// The basketball job as the text view shows it and the program's commands
// play it: from its held place in the city through the pre-job screen and
// the intro, straight-up throws dragged from the ball with `drag`, an aim
// given up, the hoop moving once 30 are earned, the end popup when the
// minute is up and its finish to the city's results. And the lives court's
// score and lives.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTextViewSupport.h"
#include "backend/CityParts.h"
#include "backend/Server.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/minigames/action/basketball/Basketball.h"
#include "game/minigames/action/basketball/BasketballContent.h"
#include "game/minigames/action/basketball/BasketballController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/LifeScoreScript.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/ui/CountdownScript.h"

namespace {

using testing_support::kNoon;

class BasketballTextViewTest : public testing_support::CityEntry<text_view_test::GameTextViewTest> {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid_ = GiveLoggedInPlayer(kNoon, 40);
  }
  // The city has two game places and he holds three game jobs: the pizza
  // job played leaves one for the basketball job.
  void PlayedThePizzaJob() {
    const int64_t account =
        server()
            .Db()
            .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
            .at(0)["account_id"]
            .get<int64_t>();
    // Handed out as the city's first ask would.
    backend::HeldJobs(server().Db(), server().accounts(), account, 6);
    server().Db().Execute("UPDATE user_jobs SET played = 1 WHERE job_id = 6 AND account_id = ?",
                          {account});
  }
  // Looked up with the label texts.
  std::string NumberOf(const std::string& text) {
    return GameTextViewTest::NumberOf(text, text_view_test::Match::LineWithTexts);
  }
  std::string TapThen(const std::string& line, const std::function<bool()>& until,
                      double seconds = 10) {
    const std::string before = Screen();
    commands.Run(NumberOf(line));
    EXPECT_TRUE(RunUntil(until, seconds)) << "after tapping " << line << " on\n" << before;
    RunFor(0.5);
    return Screen();
  }
  game::BasketballController* Game() {
    return engine::FindObjectOfType<game::BasketballController>();
  }
  bool BallReady() {
    return RunUntil(
        [this] {
          game::Basketball* ball = Game()->basketball;
          return !ball->thrown && ball->body->velocity() == engine::Vector2{0, 0};
        },
        5);
  }
  // A drag up the ball's line by `rise` once the ball is back, then the
  // throw's end.
  std::string ThrowUp(float rise) {
    EXPECT_TRUE(BallReady());
    std::ostringstream drag;
    drag << "drag 0 " << game::BasketballScene::kBallAt.y << " 0 "
         << game::BasketballScene::kBallAt.y + rise;
    commands.Run(drag.str());
    EXPECT_TRUE(BallReady());
    RunFor(0.6);
    return Screen();
  }

  std::string uid_;
};

TEST_F(BasketballTextViewTest, TheBasketballJobPlaysFromItsPlaceThroughStraightThrowsToTheResults) {
  PlayedThePizzaJob();
  ASSERT_NO_FATAL_FAILURE(EnterCity(testing_support::CityArrival::FromStartScreen));
  std::string place;
  for (game::PinPointScript* pin : engine::FindObjectsOfType<game::PinPointScript>()) {
    const game::Job* job = game::JobsManager::GetJob(pin->ObjectId);
    if (pin->IsShown() && pin->PinpointType == game::PinPointTypes::JOB_GAME && job &&
        job->SceneName == game::BasketballScene::kSceneName)
      place = "JOB_GAME " + std::to_string(pin->ObjectId);
  }
  ASSERT_FALSE(place.empty()) << Screen();
  std::string screen = TapThen(place, [] {
    auto* pre = engine::FindObjectOfType<game::PreJobController>();
    return pre && pre->Job_;
  });
  EXPECT_NE(screen.find("\nPre-job: Basketball player\n"), std::string::npos) << screen;

  screen = TapThen(
      "PreJobStartButton",
      [] {
        auto* panel = engine::FindObjectOfType<game::MiniGameIntroduction>();
        return panel && panel->gameObject()->activeInHierarchy();
      },
      20);
  EXPECT_NE(screen.find("\nIntro: Basketball player; Throw the ball up at the hoop"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nJob game: Basketball player; earned 0 (10 an item, diploma at 150); "
                        "60 s left, paused\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nBasketball: the ball at (0.0, -3.3); streak x1 (a basket pays 10); "
                        "the hoop at (0.0, 1.6)\n"),
            std::string::npos)
      << screen;
  TapThen("(starts the game)",
          [] { return engine::FindObjectOfType<game::CountdownScript>() != nullptr; });
  ASSERT_TRUE(RunUntil([this] { return Game()->canClick; }, 5));
  RunFor(0.5);
  screen = Screen();
  EXPECT_NE(screen.find("\nBasketball: the ball at (0.0, -3.3); drag up from it more than 1 to "
                        "throw: straight up throws straight, a slant sends it that way (at most "
                        "0.3 of its rise); streak x1 (a basket pays 10); the hoop at (0.0, 1.6)\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("] Basketball (drag up from it to throw)"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("] Goal"), std::string::npos) << "the hoop takes no tap\n" << screen;
  EXPECT_EQ(screen.find("] ScoreZone"), std::string::npos) << screen;

  // Straight up, through the hoop above the ball: 10, then 20 more, which
  // sends the hoop elsewhere.
  screen = ThrowUp(2);
  EXPECT_NE(screen.find("; earned 10 (10 an item"), std::string::npos) << screen;
  EXPECT_NE(screen.find("; streak x2 (a basket pays 20); the hoop at (0.0, 1.6)\n"),
            std::string::npos)
      << screen;
  commands.Run("drag 0 -3.3 0 -1.3");
  RunFor(0.3);
  screen = Screen();
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nBasketball: the ball in the air at ")))
      << screen;
  ASSERT_TRUE(RunUntil([this] { return Game()->CashCounter->CashAmount == 30; }, 3)) << screen;
  RunFor(0.3);
  EXPECT_TRUE(std::regex_search(Screen(), std::regex("; the hoop at \\([-0-9.]+, [0-9.]+\\), "
                                                     "moving to \\([-0-9.]+, [0-9.]+\\)\n")))
      << out.str();

  // A drag of half a unit is let go before it throws: the streak is over.
  screen = ThrowUp(0.5);
  EXPECT_NE(screen.find("; earned 30 (10 an item"), std::string::npos) << screen;
  EXPECT_NE(screen.find("; streak x1 (a basket pays 10)"), std::string::npos) << screen;

  // The minute runs out; the finish takes the 30 to the city's results.
  ASSERT_TRUE(WaitForEndPopup("wait 60"));
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned 30; diploma not earned; a continue gives 10 s\n"),
            std::string::npos)
      << screen;
  screen = TapThen(
      "FinishButton",
      [] {
        auto* post = game::PostJobController::Instance();
        return post && post->TapToContinue && post->TapToContinue->activeInHierarchy();
      },
      40);
  EXPECT_NE(screen.find("\nPost-job: Basketball player; salary 30; "), std::string::npos) << screen;
}

TEST_F(BasketballTextViewTest, TheLivesCourtShowsItsScoreAndLivesAndAMissCostsOne) {
  LoadJob(game::BasketballScene::kLivesSceneName, {.jobId = "19",
                                                   .userJobId = "7",
                                                   .salaryPerItem = "10",
                                                   .minSuccessSalary = "120",
                                                   .name = "Streetball player",
                                                   .description = "Three misses and out"});
  Game()->gameObject()->SendMessage("StartGame");
  ASSERT_TRUE(RunUntil([this] { return Game()->canClick; }, 5));
  std::string screen = ThrowUp(2);
  EXPECT_NE(screen.find("; score 10, lives 3\n"), std::string::npos) << screen;
  // Drawn sideways as far as it goes, the ball flies wide of the hoop.
  ASSERT_TRUE(BallReady());
  commands.Run("drag 0 -3.3 -1 -2.3");
  ASSERT_TRUE(RunUntil([this] { return Game()->LifeScore->Lives() == 2; }, 5)) << Screen();
  RunFor(0.6);
  screen = Screen();
  EXPECT_NE(screen.find("; streak x1 (a basket pays 10); the hoop at (0.0, 1.6); score 10, "
                        "lives 2\n"),
            std::string::npos)
      << screen;
}

}  // namespace
