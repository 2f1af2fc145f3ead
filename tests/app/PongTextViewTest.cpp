// The paddle job played by typed commands: the overlay's tap, the score
// line with where the paddle and the ball are, the paddle held up and down
// by `hold`, and the after-game popup's buttons.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "GameTextViewSupport.h"
#include "engine/SceneManager.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/pong/PongContent.h"
#include "game/minigames/action/pong/PongController.h"

namespace {

class PongTextViewTest : public text_view_test::GameTextViewTest {
 protected:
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
  commands.Run(NumberIfListed("(tap to play)"));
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
  EXPECT_FALSE(NumberIfListed("CollectSalary").empty()) << screen;
  EXPECT_FALSE(NumberIfListed("TryAgainTicketButton").empty()) << screen;
}

}  // namespace
