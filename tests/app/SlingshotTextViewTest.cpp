// The slingshot job as the text view shows it, played by typed commands:
// the intro and its start, the stone at rest with how to pull it, the
// balloons' values, `look` for where things are, a pull dragged in world
// units that pops two balloons with its "Double Pop!", a numbered drag on
// the stone, and the end popup's finish to the city's results.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "Clock.h"
#include "GameTextViewSupport.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/city/CityScene.h"
#include "game/common/Player.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/action/slingshot/Balloon.h"
#include "game/minigames/action/slingshot/BalloonManager.h"
#include "game/minigames/action/slingshot/SlingshotContent.h"
#include "game/minigames/action/slingshot/SlingshotGameController.h"
#include "game/minigames/action/slingshot/SlingshotShooting.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/ui/CountdownScript.h"

namespace {

using testing_support::kNoon;

class SlingshotTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
    game::Player::Data().currentCitySceneName = game::CityScene::kRomeScene;
  }
  // The job keys a launcher puts, then the scene.
  game::SlingshotGameController* Load() {
    LoadJob(game::SlingshotScene::kSceneName, {.jobId = "26",
                                               .userJobId = "601",
                                               .salaryPerItem = "5",
                                               .minSuccessSalary = "150",
                                               .name = "Balloon popper",
                                               .description = "Pop the balloons"});
    return engine::FindObjectOfType<game::SlingshotGameController>();
  }
  // Looked up with the label texts.
  std::string NumberOf(const std::string& text) {
    return GameTextViewTest::NumberOf(text, text_view_test::Match::LineWithTexts);
  }
  // A balloon held still in the straight shot's column, with its value.
  void PlaceBalloon(game::SlingshotGameController* game, float y, int value) {
    auto* spawner = game->GetComponent<game::BalloonManager>();
    engine::GameObject* go = engine::Instantiate(spawner->Balloon, spawner->transform());
    go->transform()->set_position({0, y, -0.6f});
    auto* balloon = go->GetComponent<game::Balloon>();
    balloon->slingGameController = game;
    Frames(1);
    balloon->moveSpeed = balloon->sideSpeed = 0;
    balloon->goldValue = value;
    balloon->rb2d->set_velocity({0, 0});
    balloon->transform()->set_position({0, y, -0.6f});
    balloon->transform()
        ->Find(game::Balloon::kTextName)
        ->gameObject()
        ->GetComponent<engine::TextLabel>()
        ->text = std::to_string(value);
  }
  // Rising balloons that drifted toward the middle, out of the shot's way.
  void ClearColumn() {
    for (game::Balloon* b : engine::FindObjectsOfType<game::Balloon>())
      if (b->moveSpeed != 0 && std::abs(b->transform()->position().x) < 2)
        engine::Destroy(b->gameObject());
    Frames(1);
  }
};

TEST_F(SlingshotTextViewTest, TheStoneIsPulledBackByDragsAndItsPopsAndTheEndShow) {
  game::SlingshotGameController* game = Load();
  ASSERT_NE(game, nullptr);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Balloon popper; Pop the balloons; its start button begins\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nJob game: Balloon popper; earned 0 (5 an item, diploma at 150); 60 s "
                        "left, paused\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("Slingshot:"), std::string::npos) << "no stone before the start";

  commands.Run(NumberOf("(starts the game)"));
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<game::CountdownScript>(); }, 5));
  RunFor(0.2);
  screen = Screen();
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nCountdown: [123]\n"))) << screen;
  EXPECT_NE(screen.find("\nSlingshot: the stone at (0.0, -3.6), waiting for play\n"),
            std::string::npos)
      << screen;
  ASSERT_TRUE(RunUntil([game] { return !game->shooter->paused; }, 5));
  RunFor(0.5);
  screen = Screen();
  EXPECT_NE(screen.find("\nSlingshot: the stone at (0.0, -3.6); drag it back and let go: it flies "
                        "the other way, the farther the harder; the pull stops 3 from where you "
                        "pressed\n"),
            std::string::npos)
      << screen;
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nBalloons: [1-9][0-9]* up, worth [0-9]+(, [0-9]+)*; each further one")))
      << screen;
  EXPECT_NE(screen.find("] StoneSprite (drag it back and let go)\n"), std::string::npos) << screen;

  // Two balloons over the stone; `look` shows them with their values.
  ClearColumn();
  PlaceBalloon(game, -2.4f, 5);
  PlaceBalloon(game, -0.9f, 8);
  commands.Run("look");
  EXPECT_NE(out.str().find("  StoneSprite (0.0, -3.6) "), std::string::npos) << out.str();
  EXPECT_TRUE(
      std::regex_search(out.str(), std::regex("  Balloon\\(Clone\\) \\(0\\.0, -0\\.9\\) #")))
      << out.str();
  EXPECT_TRUE(std::regex_search(out.str(), std::regex("  Text \"8\" \\(0\\.0, -0\\.9\\) ")))
      << out.str();

  // Pulled 3 straight down over a second and let go: both pop.
  out.str("");
  commands.Run("drag 0 -3.6 0 -6.6 1");
  RunFor(1.5);
  EXPECT_EQ(game->CashCounter->CashAmount, 21);
  screen = Screen();
  EXPECT_NE(screen.find("; earned 21 (5 an item"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\n  Double Pop!\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\n  Bonus gold: 8\n"), std::string::npos) << screen;

  // The numbered stone dragged by a shift: a shorter pull, the lower
  // balloon only.
  ASSERT_TRUE(RunUntil([game] { return !game->shooter->thrown; }, 3));
  RunFor(0.2);
  ClearColumn();
  PlaceBalloon(game, -2.4f, 9);
  Screen();
  commands.Run("drag " + NumberOf("StoneSprite (drag it back") + " 0 -3");
  RunFor(1.5);
  EXPECT_EQ(game->CashCounter->CashAmount, 30);

  // Time up; the finish takes the salary to the city's results.
  ASSERT_TRUE(WaitForEndPopup("wait 60"));
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned 30; diploma not earned; a continue gives 10 s\n"),
            std::string::npos)
      << screen;
  commands.Run(NumberOf("FinishButton"));
  ASSERT_TRUE(RunUntil([] { return game::PostJobController::Instance() != nullptr; }, 40))
      << Screen();
  screen = Screen();
  EXPECT_NE(screen.find("== Scene: Rome =="), std::string::npos) << screen;
  ASSERT_TRUE(RunUntil([this] { return TimesPosted("save_job_results.php") == 1; }, 10));
  EXPECT_EQ(Calls("save_job_results.php").front().Field("j"), "26");
}

}  // namespace
