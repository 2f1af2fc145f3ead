// The pinball job as the text view shows it: the job line and the board
// (multiplier, goal, cannon, pins), the aiming path, `tap X Y` placing
// pins where the board takes them, the numbered shoot and clear buttons
// with what a tap on them does now, the ball in flight, and the end popup.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallContent.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/startup/ParameterPassing.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class BouncingBallTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    trekvale::AddGameDescribers(view);
    using game::ParameterPassing;
    ParameterPassing::PutParameter("job_id", "20");
    ParameterPassing::PutParameter("user_job_id", "602");
    ParameterPassing::PutParameter("salary_per_item", "25");
    ParameterPassing::PutParameter("min_success_salary", "150");
    ParameterPassing::PutParameter("job_level", "1");
    ParameterPassing::PutParameter("job_name", "Pinball tester");
    ParameterPassing::PutParameter("description", "Bounce the ball into the goal");
    engine::SceneManager::LoadScene(game::BouncingBallScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::BouncingBallGameController>();
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The number the screen gives the first object whose line holds that.
  std::string NumberOf(const std::string& start) {
    Screen();
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(start) != std::string::npos) return std::to_string(i + 1);
    }
    ADD_FAILURE() << start << " is not listed\n" << out.str();
    return "0";
  }
  static bool Has(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
  }

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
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

  commands.Run("wait 60");
  ASSERT_TRUE(RunUntil([] { return game::MiniGameEndedPopup::Instance() != nullptr; }, 10));
  RunFor(1);
  screen = Screen();
  EXPECT_TRUE(Has(screen, "\nGame over: earned 0; diploma not earned; a continue gives 10 s\n"))
      << screen;
}

}  // namespace
