// The milkshake job played by typed commands: its intro and start, the glass
// with its fill and the outlets with what each stream does, the glass
// dragged between world points under a pouring stream until a full glass
// pays, dragged by its number, and time running out into the end popup.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "GameTextViewSupport.h"
#include "game/minigames/action/milkshake/MilkshakeContent.h"
#include "game/minigames/action/milkshake/MilkshakeController.h"
#include "game/minigames/action/milkshake/MilkshakeGlass.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace {

class MilkshakeTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  // Waits a tenth of a second at a time until the screen says that.
  std::string WaitForText(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      std::string screen = Screen();
      if (screen.find(text) != std::string::npos) return screen;
      commands.Run("wait 0.1");
    }
    ADD_FAILURE() << "no " << text << " came\n" << out.str();
    return "";
  }
  game::MilkshakeController* Game() {
    return engine::FindObjectOfType<game::MilkshakeController>();
  }
  int Cash() {
    auto* game = Game();
    return game && game->CashCounter ? game->CashCounter->CashAmount : -1;
  }
  float GlassX() { return Game()->glass->transform()->position().x; }
};

TEST_F(MilkshakeTextViewTest, TheGlassIsDraggedUnderAPouringStreamUntilAFullGlassPays) {
  LoadJob(game::MilkshakeScene::kSceneName, {.jobId = "28",
                                             .userJobId = "701",
                                             .salaryPerItem = "15",
                                             .minSuccessSalary = "120",
                                             .name = "Milkshake maker",
                                             .description = "Catch the milkshake in the glass"});
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nJob game: Milkshake maker; earned 0 (15 an item, diploma at 120); 60 s "
                        "left, paused\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nMilkshake: a full glass pays 15; the glass at x 0.0 is 0% full\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nOutlets: vanilla at x -1.5, dry; strawberry at x 0.3, dry; blueberry "
                        "at x 1.6, dry\n"),
            std::string::npos)
      << screen;

  commands.Run(NumberIfListed("(starts the game)"));
  commands.Run("wait 4");
  screen = Screen();
  EXPECT_NE(screen.find("; the glass at x 0.0 is 0% full; drag the glass under a stream (drag X1 "
                        "Y1 X2 Y2 S, or drag N DX 0 from its number)\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("vanilla at x -1.5, on its way"), std::string::npos) << screen;
  EXPECT_NE(NumberIfListed("glass, 0% full: drag it under a stream"), "") << screen;

  // Between world points, from the glass to under the vanilla stream, held
  // there a second and a half.
  screen = WaitForText("vanilla at x -1.5, pouring onto the floor");
  char drag[96];
  std::snprintf(drag, sizeof drag, "drag %.1f -2.8 -1.5 -2.8 1.5", GlassX());
  commands.Run(drag);
  screen = Screen();
  EXPECT_NE(screen.find("vanilla at x -1.5, pouring into the glass"), std::string::npos)
      << drag << "\n"
      << screen;
  const std::regex full("the glass at x -1\\.5 is ([0-9]+)% full");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(screen, m, full)) << screen;
  EXPECT_GT(std::stoi(m[1]), 0);
  screen = WaitForText("; earned 15 (15 an item");
  EXPECT_EQ(Cash(), 15);
  EXPECT_NE(screen.find(" is 100% full; it is swapped for an empty one\n"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("vanilla at x -1.5, pouring past the glass"), std::string::npos) << screen;

  // By its number, to the right.
  Screen();
  const float before = GlassX();
  commands.Run("drag " + NumberIfListed("glass, ") + " 2 0");
  EXPECT_GT(GlassX(), before + 1) << out.str();

  ASSERT_TRUE(WaitForEndPopup("wait 60"));
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned " + std::to_string(Cash()) + "; diploma not earned"),
            std::string::npos)
      << screen;
  EXPECT_EQ(screen.find("drag the glass under a stream"), std::string::npos)
      << "no dragging once time is up\n"
      << screen;
  EXPECT_NE(screen.find("Outlets: vanilla at x -1.5, dry; strawberry at x 0.3, dry; blueberry at "
                        "x 1.6, dry"),
            std::string::npos)
      << screen;
}

}  // namespace
