// The pinball job as the text view shows it: the job line and the board
// (multiplier, goal, cannon, pins), the aiming path, `tap X Y` placing
// pins where the board takes them, the numbered shoot and clear buttons
// with what a tap on them does now, the ball in flight, and the end popup.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "GameTextViewSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallContent.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"

namespace {

class BouncingBallTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    GiveDevice();
    LoadJob(game::BouncingBallScene::kSceneName, {.jobId = "20",
                                                  .userJobId = "602",
                                                  .salaryPerItem = "25",
                                                  .minSuccessSalary = "150",
                                                  .name = "Pinball tester",
                                                  .description = "Bounce the ball into the goal"});
    game_ = engine::FindObjectOfType<game::BouncingBallGameController>();
  }
  // The number the screen shows now gives the first object whose line
  // holds that.
  std::string NumberOf(const std::string& text) {
    Screen();
    return GameTextViewTest::NumberOf(text);
  }

  game::BouncingBallGameController* game_ = nullptr;
};

TEST_F(BouncingBallTextViewTest, ThePinballBoardPinsTappedOnItTheShotAndTheEndAreShown) {
  ASSERT_NE(game_, nullptr);
  std::string screen = Screen();
  EXPECT_TRUE(Has(screen,
                  "\nJob game: Pinball tester; earned 0 (25 an item, diploma at 150); 60 s "
                  "left, paused\n"))
      << screen;
  EXPECT_TRUE(Has(screen,
                  "\nPinball: multiplier x 1.0; the goal at (0.0, 0.0); the cannon at "
                  "(-7.0, 0.0); 0 pins\n"))
      << screen;
  EXPECT_TRUE(Has(screen, "\nPinball: no shooting now\n")) << screen;

  commands.Run(NumberOf("(starts the game)"));
  ASSERT_TRUE(RunUntil([this] { return game_->Cannon()->canShoot; }, 6));
  screen = Screen();
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nPinball: multiplier x 1.0; the goal at \\(-?[0-9.]+, -?[0-9.]+\\); "
                         "the cannon at \\(-7.0, -?[0-9.]+\\); 0 pins\n")))
      << screen;
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nPinball: ready to shoot \\(force [23][0-9]{3}\\); tap X Y to place a "
                         "pin \\(x above -5, not right of 5 and above 3.4\\)\n")))
      << screen;
  // Seven points of the seventy, every tenth.
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nPinball: the aiming path( \\(-?[0-9.]+, -?[0-9.]+\\)){7}\n")))
      << screen;
  EXPECT_TRUE(Has(screen, "] ShootButton \"Shoot\" (fires the ball)\n")) << screen;
  EXPECT_TRUE(Has(screen,
                  "] ClearBoardButton \"Clear\" (clears the pins, the multiplier back to "
                  "1)\n"))
      << screen;

  // A pin where the board takes one; none left of its edge.
  commands.Run("tap 0 1");
  commands.Run("tap -6 0");
  screen = Screen();
  EXPECT_TRUE(Has(screen, "; 1 pin\n")) << screen;

  commands.Run(NumberOf("ShootButton"));
  screen = Screen();
  EXPECT_TRUE(std::regex_search(
      screen, std::regex("\nPinball: the ball in flight at \\(-?[0-9.]+, -?[0-9.]+\\); tap X Y")))
      << screen;
  EXPECT_TRUE(Has(screen, "] ShootButton \"Shoot\" (not now)\n")) << screen;
  EXPECT_TRUE(Has(screen, "] ClearBoardButton \"Clear\" (grey)\n")) << screen;
  ASSERT_TRUE(RunUntil(
      [this] {
        return !engine::GameObject::Find(game::BouncingBallCannon::kBallName) &&
               game_->Cannon()->canShoot;
      },
      15));

  // The clear: no pins, and the button rests.
  commands.Run(NumberOf("ClearBoardButton"));
  screen = Screen();
  EXPECT_TRUE(Has(screen, "; 0 pins\n")) << screen;
  EXPECT_TRUE(Has(screen, "] ClearBoardButton \"Clear\" (grey, resting)\n")) << screen;

  ASSERT_TRUE(WaitForEndPopup("wait 60"));
  screen = Screen();
  EXPECT_TRUE(Has(screen, "\nGame over: earned 0; diploma not earned; a continue gives 10 s\n"))
      << screen;
}

}  // namespace
