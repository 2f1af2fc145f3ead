// The slicing job played by typed commands: its intro and start, the
// scale and the fruit and obstacles in the air with where they are, fruit
// sliced with a drag from a fruit's number and with a drag between world
// points, an obstacle's cost, and time running out into the end popup.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "GameTextViewSupport.h"
#include "game/minigames/action/slice/SliceContent.h"
#include "game/minigames/action/slice/SliceController.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace {

class SliceTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  int Cash() {
    auto* game = engine::FindObjectOfType<game::SliceController>();
    return game && game->CashCounter ? game->CashCounter->CashAmount : -1;
  }
};

TEST_F(SliceTextViewTest, FruitIsSlicedByDragsFromItsNumberOrAcrossItsPlace) {
  LoadJob(game::SliceScene::kSceneName, {.jobId = "25",
                                         .userJobId = "601",
                                         .salaryPerItem = "10",
                                         .minSuccessSalary = "150",
                                         .name = "Fruit vendor",
                                         .description = "Slice the fruit, not the bombs"});
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Fruit vendor; Slice the fruit, not the bombs; its start button "
                        "begins\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nJob game: Fruit vendor; earned 0 (10 an item, diploma at 150); 40 s "
                        "left, paused\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nSlicing: the scale shows 0 kg; a fruit pays 10, an obstacle costs "
                        "50\n"),
            std::string::npos)
      << screen;

  commands.Run(NumberIfListed("(starts the game)"));
  commands.Run("wait 4");
  screen = Screen();
  EXPECT_NE(screen.find("; drag across a fruit to slice it (drag X1 Y1 X2 Y2, or drag N 0 -2 "
                        "from its number), not across an obstacle\n"),
            std::string::npos)
      << screen;

  // From its number, down across it.
  commands.Run("drag " + WaitFor(": drag across it to slice it") + " 0 -2");
  EXPECT_EQ(Cash(), 10);
  screen = Screen();
  EXPECT_NE(screen.find("\nSlicing: the scale shows 0.1kg; "), std::string::npos) << screen;
  EXPECT_NE(screen.find("; earned 10 (10 an item"), std::string::npos) << screen;

  // Between world points, from where the air line puts a fruit well in
  // view.
  const std::regex fruitAt("(apple|banana|orange|pear) at \\((-?[0-9.]+), (-?[0-9.]+)\\)");
  std::string x, y;
  for (int i = 0; i < 100 && x.empty(); ++i) {
    commands.Run("wait 0.1");
    screen = Screen();
    for (std::sregex_iterator it(screen.begin(), screen.end(), fruitAt), end; it != end; ++it)
      if (std::stod((*it)[3]) > -3 && std::stod((*it)[3]) < 3) {
        x = (*it)[2];
        y = (*it)[3];
        break;
      }
  }
  ASSERT_FALSE(x.empty()) << screen;
  EXPECT_NE(screen.find("\nIn the air: "), std::string::npos) << screen;
  char drag[96];
  std::snprintf(drag, sizeof drag, "drag %s %s %s %.1f", x.c_str(), y.c_str(), x.c_str(),
                std::stod(y) - 2);
  commands.Run(drag);
  EXPECT_EQ(Cash(), 20) << drag << "\n" << screen;

  // An obstacle: 50 of 20 leaves nothing.
  commands.Run("drag " + WaitFor("obstacle: slicing it costs five salaries") + " 0 -2");
  EXPECT_EQ(Cash(), 0);

  ASSERT_TRUE(WaitForEndPopup("wait 40"));
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned 0; diploma not earned; a continue gives 10 s\n"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("Slicing: the scale shows 0.1kg; a fruit pays 10, an obstacle costs 50; "
                        "drag"),
            std::string::npos)
      << "no slicing once time is up\n"
      << screen;
}

}  // namespace
