// The field warden's job as the text view shows it: the job line, the
// crosshair and the shells, what is on the field, how to steer with the
// pad, `drag ... S` on the pad moving the crosshair, the numbered fire
// button with what it does now, and the time-only end popup.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "GameTextViewSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/action/hunter/CrosshairScript.h"
#include "game/minigames/action/hunter/HunterContent.h"
#include "game/minigames/action/hunter/HunterGameController.h"
#include "game/minigames/framework/JobEndedPopup.h"

namespace {

class HunterTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    GiveDevice();
    LoadJob(game::HunterScene::kSceneName, {.jobId = "21",
                                            .userJobId = "603",
                                            .salaryPerItem = "10",
                                            .minSuccessSalary = "200",
                                            .name = "Field warden",
                                            .description = "Keep the field clear"});
    game_ = engine::FindObjectOfType<game::HunterGameController>();
  }
  // The number the screen shows now gives the first object whose line
  // holds that.
  std::string NumberOf(const std::string& text) {
    Screen();
    return GameTextViewTest::NumberOf(text);
  }

  game::HunterGameController* game_ = nullptr;
};

TEST_F(HunterTextViewTest, TheFieldTheCrosshairSteeredOnThePadTheShotsAndTheEndAreShown) {
  ASSERT_NE(game_, nullptr);
  std::string screen = Screen();
  EXPECT_TRUE(Has(screen,
                  "\nJob game: Field warden; earned 0 (10 an item, diploma at 200); 60 s "
                  "left, paused\n"))
      << screen;
  EXPECT_TRUE(Has(screen, "\nHunter: the crosshair at (0.0, 1.5); 2 of 2 shells\n")) << screen;
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nHunter: on the field( an? (diagonal|wild|easy) bird at \\(-?[0-9.]+, "
                         "-?[0-9.]+\\),?){4}\n")))
      << screen;
  EXPECT_FALSE(Has(screen, "Background")) << screen;

  commands.Run(NumberOf("(starts the game)"));
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 6));
  screen = Screen();
  EXPECT_TRUE(Has(screen,
                  "\nHunter: steer with drag (-1.1, -3.9) to a point and S seconds (drag "
                  "X1 Y1 X2 Y2 S from the pad's centre): within 0.3 the crosshair stands, "
                  "to 1.65 it moves twice the offset a second, beyond 4 a second\n"))
      << screen;
  EXPECT_TRUE(Has(screen, "] FireButton (fires at the crosshair)\n")) << screen;

  // Steered right for a second from the pad, beyond its rim.
  commands.Run("drag -1.1 -3.9 1.4 -3.9 1");
  const float x = game_->Crosshair->transform()->position().x;
  EXPECT_GT(x, 1.5f);
  screen = Screen();
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nHunter: the crosshair at \\([1-2]\\.[0-9], "
                                                   "1\\.5\\); 2 of 2 shells\n")))
      << screen;

  // Two shots empty the gun.
  // It stands once let go.
  RunFor(1);
  EXPECT_FLOAT_EQ(game_->Crosshair->transform()->position().x, x);
  commands.Run(NumberOf("FireButton"));

  commands.Run(NumberOf("FireButton"));
  screen = Screen();
  EXPECT_TRUE(Has(screen, "; reloading\n")) << screen;
  EXPECT_TRUE(Has(screen, "] FireButton (reloading)\n")) << screen;

  commands.Run("wait 60");
  ASSERT_TRUE(RunUntil([] { return game::JobEndedPopup::Instance() != nullptr; }, 10));
  RunFor(1);
  screen = Screen();
  EXPECT_TRUE(std::regex_search(
      screen,
      std::regex("\nGame over: earned [0-9]+; diploma not earned; a continue gives 10 s\n")))
      << screen;
  EXPECT_TRUE(Has(screen, "] ContinueButton ")) << screen;
  EXPECT_TRUE(Has(screen, "] FinishButton ")) << screen;
}

}  // namespace
