// The field warden's job as the text view shows it: the job line, the
// crosshair and the shells, what is on the field, how to steer with the
// pad, `drag ... S` on the pad moving the crosshair, the numbered fire
// button with what it does now, and the time-only end popup.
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
#include "game/minigames/action/hunter/CrosshairScript.h"
#include "game/minigames/action/hunter/HunterContent.h"
#include "game/minigames/action/hunter/HunterGameController.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/startup/ParameterPassing.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class HunterTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    trekvale::AddGameDescribers(view);
    using game::ParameterPassing;
    ParameterPassing::PutParameter("job_id", "21");
    ParameterPassing::PutParameter("user_job_id", "603");
    ParameterPassing::PutParameter("salary_per_item", "10");
    ParameterPassing::PutParameter("min_success_salary", "200");
    ParameterPassing::PutParameter("job_level", "1");
    ParameterPassing::PutParameter("job_name", "Field warden");
    ParameterPassing::PutParameter("description", "Keep the field clear");
    engine::SceneManager::LoadScene(game::HunterScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::HunterGameController>();
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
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
