// The memory job as the text view shows it, played by typed numbers: the
// intro and its start, the lit cells numbered in reading order and seen
// green by `look`, a round won by typing their numbers, a wrong number's
// "ERROR", and the end popup when time is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "GameTextViewSupport.h"
#include "game/minigames/action/remember/RememberArea.h"
#include "game/minigames/action/remember/RememberContent.h"
#include "game/minigames/action/remember/RememberController.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace {

class RememberTextViewTest : public text_view_test::GameTextViewTest {
 protected:
  void SetUp() override {
    GameTextViewTest::SetUp();
    LoadJob(game::RememberScene::kSceneName, {.jobId = "23",
                                              .userJobId = "701",
                                              .salaryPerItem = "10",
                                              .minSuccessSalary = "120",
                                              .name = "Museum guard",
                                              .description = "Remember the lit cells"});
    game_ = engine::FindObjectOfType<game::RememberController>();
  }
  // The numbers the screen gives the cells it calls green.
  std::vector<std::string> Green() const {
    std::vector<std::string> numbers;
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i)
      for (const auto& s : list[i].states)
        if (s == "green") numbers.push_back(std::to_string(i + 1));
    return numbers;
  }

  game::RememberController* game_ = nullptr;
};

TEST_F(RememberTextViewTest, TheMemoryJobPlaysByTypingTheNumbersOfTheCellsThatWereLit) {
  ASSERT_NE(game_, nullptr);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Museum guard; Remember the lit cells; its start button begins\n"),
            std::string::npos)
      << screen;
  commands.Run(NumberOf("(starts the game)"));
  ASSERT_TRUE(RunUntil([this] { return game_->isFlashing; }, 6));

  // Lit: three green cells, numbered in one run in reading order from the
  // top left (the start button's number and the restart's are not theirs);
  // `look` sees them green.
  screen = Screen();
  EXPECT_NE(screen.find("\nMemory: 3 cells a round; found 0; the green cells are lit: remember "
                        "them; it says Remember game/REMEMBER_GAME_REMEMBER\n"),
            std::string::npos)
      << screen;
  const int first = std::stoi(NumberOf("Cell 1,4"));
  EXPECT_NE(screen.find("[" + std::to_string(first + 1) + "] Cell 2,4"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("[" + std::to_string(first + 31) + "] Cell 8,1"), std::string::npos)
      << screen;
  const std::vector<std::string> lit = Green();
  ASSERT_EQ(lit.size(), 3u) << screen;
  out.str("");
  commands.Run("look");
  const std::string seen = out.str();
  const std::regex green("RememberArea\\(Clone\\) [^\n]*#00FF00");
  const auto greens =
      std::distance(std::sregex_iterator(seen.begin(), seen.end(), green), std::sregex_iterator());
  EXPECT_EQ(greens, 3) << seen;

  // Blank again after 2 s; the numbers typed from memory win the round.
  commands.Run("wait 2");
  Screen();
  EXPECT_TRUE(Green().empty());
  for (const std::string& n : lit) commands.Run(n);
  screen = Screen();
  EXPECT_NE(screen.find("; earned 10 (10 an item"), std::string::npos) << screen;
  EXPECT_NE(screen.find("it says Remember game/REMEMBER_GAME_GOOD_WORK"), std::string::npos)
      << screen;

  // The next round: a cell that was not lit is wrong.
  ASSERT_TRUE(RunUntil([this] { return game_->isFlashing; }, 3));
  Screen();
  const std::vector<std::string> next = Green();
  std::string other = std::to_string(first);
  while (std::find(next.begin(), next.end(), other) != next.end())
    other = std::to_string(std::stoi(other) + 1);
  commands.Run("wait 2");
  commands.Run(other);
  screen = Screen();
  EXPECT_NE(screen.find("; it says ERROR\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("; earned 0 (10 an item"), std::string::npos) << screen;
  EXPECT_NE(screen.find("(red)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("(yellow)"), std::string::npos) << screen;

  ASSERT_TRUE(WaitForEndPopup("wait 60"));
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned 0; diploma not earned; a continue gives 10 s\n"),
            std::string::npos)
      << screen;
}

}  // namespace
