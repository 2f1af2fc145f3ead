// The paddle job played by typed commands: the overlay's tap, the score
// line with where the paddle and the ball are, the paddle held up and down
// by `hold`, and the after-game popup's buttons.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/pong/PongContent.h"
#include "game/minigames/action/pong/PongController.h"
#include "game/startup/ParameterPassing.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class PongTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    trekvale::AddGameDescribers(view);
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  std::string NumberOf(const std::string& start) {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(start) != std::string::npos) return std::to_string(i + 1);
    }
    return "";
  }
  // The paddle's height as the screen gives it.
  float PaddleY() {
    const std::string screen = Screen();
    std::smatch m;
    static const std::regex at("your paddle at \\((-?[0-9.]+), (-?[0-9.]+)\\)");
    if (!std::regex_search(screen, m, at)) {
      ADD_FAILURE() << "no paddle line\n" << screen;
      return 0;
    }
    paddleX_ = m[1];
    return std::stof(m[2]);
  }

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  std::string paddleX_;
};

TEST_F(PongTextViewTest, ThePaddleIsHeldAboveOrBelowAndTheGameEndsInTheAfterGamePopup) {
  game::ParameterPassing::PutParameter("user_job_id", "605");
  engine::SceneManager::LoadScene(game::PongScene::kSceneName);
  Frames(3);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nPong: you 0, computer 0 (first to 5); earned 0; tap to play\n"),
            std::string::npos)
      << screen;
  commands.Run(NumberOf("(tap to play)"));
  const float start = PaddleY();
  EXPECT_NE(Screen().find("; hold above or below your paddle to move it (hold X Y S)\n"),
            std::string::npos)
      << out.str();

  commands.Run("hold " + paddleX_ + " 3 0.5");
  const float up = PaddleY();
  EXPECT_GT(up, start + 2.5f);
  commands.Run("hold " + paddleX_ + " -3 1");
  EXPECT_NEAR(PaddleY(), -3, 0.2f);

  // The computer's points end it; the popup's buttons are listed.
  auto* game = engine::FindObjectOfType<game::PongController>();
  ASSERT_NE(game, nullptr);
  game->scoreRight = 4;
  ASSERT_TRUE(RunUntil([game] { return game->hasEnded; }, 120));
  screen = Screen();
  EXPECT_NE(screen.find("; game over\n"), std::string::npos) << screen;
  EXPECT_FALSE(NumberOf("CollectSalary").empty()) << screen;
  EXPECT_FALSE(NumberOf("TryAgainTicketButton").empty()) << screen;
}

}  // namespace
