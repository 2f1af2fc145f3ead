// The kit's job game played by typed commands: the score line, coins and
// stones by number as the spawner puts them out, a tap on each, and time
// running out into the end popup.
#include <gtest/gtest.h>

#include <string>

#include "GameTextViewSupport.h"
#include "game/minigames/action/simplegame/SimpleGameContent.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/SimpleGameController.h"

namespace {

class SimpleGameTextViewTest : public text_view_test::GameTextViewTest {
 protected:
};

TEST_F(SimpleGameTextViewTest, CoinsAndStonesAreTappedByTheirNumbersUntilTheTimeIsUp) {
  LoadJob(game::SimpleGameScene::kSceneName, {.jobId = "29",
                                              .userJobId = "603",
                                              .salaryPerItem = "10",
                                              .minSuccessSalary = "200",
                                              .name = "Coin catcher",
                                              .description = "Tap the coins"});
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nCoin catcher: score 0 (diploma at 200); 30 s left; waiting\n"),
            std::string::npos)
      << screen;

  commands.Run("wait 4.5");
  screen = Screen();
  EXPECT_NE(screen.find("; tap a coin for 10, a stone costs as much\n"), std::string::npos)
      << screen;
  // A tapped token leaves on the next frame.
  commands.Run(WaitFor("coin: tap it to score"));
  commands.Run("wait 0.1");
  commands.Run(WaitFor("coin: tap it to score"));
  commands.Run("wait 0.1");
  screen = Screen();
  EXPECT_NE(screen.find("\nCoin catcher: score 20 (diploma at 200)"), std::string::npos) << screen;
  commands.Run(WaitFor("stone: tapping it costs a coin's worth"));
  commands.Run("wait 0.1");
  EXPECT_NE(Screen().find("\nCoin catcher: score 10 (diploma at 200)"), std::string::npos)
      << out.str();

  commands.Run("wait 30");
  ASSERT_NE(game::JobEndedPopup::Instance(), nullptr);
  screen = Screen();
  EXPECT_EQ(screen.find("coin: tap it"), std::string::npos) << "input is closed\n" << screen;
}

}  // namespace
