// The recycling job as the text view shows it, played by typed commands:
// the intro with its rows of pieces and its start, the bins and the waste
// in play, a piece dragged by world points onto its bin, another dragged
// by its number onto the wrong one, and the end popup when time is up.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "GameTextViewSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/action/recycle/RecycleCollector.h"
#include "game/minigames/action/recycle/RecycleContent.h"
#include "game/minigames/action/recycle/RecycleController.h"
#include "game/minigames/action/recycle/RecycleTrash.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/ui/GameTimerScript.h"

namespace {

class RecycleTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    LoadJob(game::RecycleScene::kSceneName, {.jobId = "22",
                                             .userJobId = "601",
                                             .salaryPerItem = "15",
                                             .minSuccessSalary = "200",
                                             .name = "Recycler",
                                             .description = "Sort the waste"});
    game_ = engine::FindObjectOfType<game::RecycleController>();
  }
  // A piece of that kind come to rest on the floor (or on the pieces
  // there), in the hand's reach.
  game::RecycleTrash* Resting(const std::string& kind) const {
    for (game::RecycleTrash* piece : engine::FindObjectsOfType<game::RecycleTrash>()) {
      const engine::Vector3 at = piece->transform()->position();
      if (piece->collectName == kind && piece->canBePickedUp && !piece->mouseHasBeenDown &&
          std::abs(at.x) < 2.4f && at.y < 0 && piece->body &&
          glm::length(piece->body->velocity()) < 0.01f)
        return piece;
    }
    return nullptr;
  }
  static std::string Point(engine::Vector3 p) {
    std::ostringstream s;
    s << p.x << ' ' << p.y;
    return s.str();
  }
  int Cash() const { return game_->CashCounter->CashAmount; }

  game::RecycleController* game_ = nullptr;
};

TEST_F(RecycleTextViewTest, TheRecyclingJobPlaysByDraggingWasteOntoTheBinsUntilTheEndPopup) {
  ASSERT_NE(game_, nullptr);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Recycler; Sort the waste; collect Newspaper, Bottle, Jar; avoid "
                        "Bomb; its start button begins\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nBins: PaperBin at (-2.1, 2.3) takes paper; PlasticBin at (-0.7, 2.3) "
                        "takes plastic; GlassBin at (0.7, 2.3) takes glass; TrashBin at (2.1, "
                        "2.3) takes anything, for nothing\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nWaste: none to sort\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("] PaperBin \"paper\" (takes paper)"), std::string::npos) << screen;

  commands.Run(NumberOf("(starts the game)"));
  ASSERT_TRUE(RunUntil([] { return !game::GameTimerScript::Instance()->isPaused; }, 6));
  screen = Screen();
  EXPECT_EQ(screen.find("\nIntro: "), std::string::npos) << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("; (60|59) s left\n"))) << screen;

  // A newspaper on the floor: `look` sees it, a drag by world points takes
  // it onto the paper bin.
  game::RecycleTrash* paper = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (paper = Resting("paper")) != nullptr; }, 20));
  screen = Screen();
  EXPECT_TRUE(
      std::regex_search(screen, std::regex("\nWaste: [^\n]*Newspaper\\(Clone\\) \\(paper\\) "
                                           "at \\(-?[0-9.]+, -[0-9.]+\\)")))
      << screen;
  EXPECT_NE(screen.find("Newspaper(Clone) (paper; drag it onto its bin)"), std::string::npos)
      << screen;
  out.str("");
  commands.Run("look");
  EXPECT_NE(out.str().find("  Newspaper(Clone) ("), std::string::npos) << out.str();
  const int before = Cash();
  commands.Run("drag " + Point(paper->transform()->position()) + " -2.1 2.3");
  EXPECT_EQ(Cash(), before + 15);
  screen = Screen();
  EXPECT_NE(screen.find("; earned " + std::to_string(before + 15) + " (15 an item"),
            std::string::npos)
      << screen;

  // A bottle dragged by its number up onto the glass bin costs 7.
  game::RecycleTrash* bottle = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (bottle = Resting("plastic")) != nullptr; }, 20));
  Screen();
  const engine::Vector3 from = bottle->transform()->position();
  const int had = Cash();
  const std::string number = NumberOf(bottle->gameObject()->name() + " (plastic;");
  commands.Run("drag " + number + " " + std::to_string(0.7f - from.x) + " " +
               std::to_string(2.3f - from.y));
  EXPECT_EQ(Cash(), had - 7);

  ASSERT_TRUE(WaitForEndPopup("wait 60"));
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned " + std::to_string(Cash()) +
                        "; diploma not earned; a continue gives 10 s\n"),
            std::string::npos)
      << screen;
}

}  // namespace
