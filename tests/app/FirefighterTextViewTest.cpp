// The firefighter job played by typed commands: its intro and start, the
// burning windows listed with where to hold the jet, a fire put out by
// holding the finger at a window's hold point, and time running out into
// the end popup.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "GameTextViewSupport.h"
#include "game/minigames/action/firefighter/FirefighterContent.h"
#include "game/minigames/action/firefighter/FirefighterController.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace {

// Each test starts without a scene: SetUp comes from the base class, and the test body loads the
// job itself.
class FirefighterTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  // Gives -1 when the controller or its counter is absent, so a check for more than 0 also fails
  // if the game never came up.
  int Cash() {
    auto* game = engine::FindObjectOfType<game::FirefighterController>();
    return game && game->CashCounter ? game->CashCounter->CashAmount : -1;
  }
};

TEST_F(FirefighterTextViewTest, AFireIsPutOutByHoldingTheJetAtItsWindowsHoldPoint) {
  // The screen checks below depend on these keys: name and description make up the intro line, and
  // a salaryPerItem of 10 is told as "10 times its size".
  LoadJob(game::FirefighterScene::kSceneName, {.jobId = "88",
                                               .userJobId = "701",
                                               .salaryPerItem = "10",
                                               .minSuccessSalary = "150",
                                               .name = "Firefighter",
                                               .description = "Put out the fires"});
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Firefighter; Put out the fires; its start button begins\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nFirefighter: a fire put out pays 10 times its size when the water "
                        "first reached it (1.2 at most)\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("Burning: "), std::string::npos) << screen;

  // The number comes from the list of the last Show, so Screen() has to run first. With the
  // brackets in the text, only a state that reads exactly so can match.
  commands.Run(NumberIfListed("(starts the game)"));
  commands.Run("wait 6");
  screen = Screen();
  EXPECT_NE(screen.find(" and aims 0.8 above the finger at 2.5 a second: hold X Y S at a burning "
                        "window's hold point to put water on it\n"),
            std::string::npos)
      << screen;
  // Groups 1 to 6 are the window's name, its x and y, the fire's size, and the hold point's x and
  // y. For example, "Burning: Window3 at (1.2, 3.4) size 0.8, hold at (1.2, 2.6)" becomes the
  // command "hold 1.2 2.6 5".
  const std::regex burning(
      "Burning: (Window[0-9]) at \\((-?[0-9.]+), (-?[0-9.]+)\\) size ([0-9.]+)[a-z ]*, hold at "
      "\\((-?[0-9.]+), (-?[0-9.]+)\\)");
  // The match points into `screen`, so its groups must be read before `screen` is assigned again
  // below.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(screen, m, burning)) << screen;
  EXPECT_NE(screen.find("burning window, fire size "), std::string::npos) << screen;
  const std::string name = m[1];
  commands.Run("hold " + std::string(m[5]) + " " + std::string(m[6]) + " 5");
  EXPECT_GT(Cash(), 0) << screen;
  screen = Screen();
  EXPECT_EQ(screen.find(name + " at"), std::string::npos) << name << " is out\n" << screen;

  // After the typed 40 seconds the helper allows up to 10 more for the popup, then one for it to
  // move in.
  ASSERT_TRUE(WaitForEndPopup("wait 40"));
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("hold X Y S at a burning"), std::string::npos) << "no jet once time is up\n"
                                                                       << screen;
}

}  // namespace
