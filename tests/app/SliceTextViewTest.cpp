// The slicing job played by typed commands: its intro and start, the
// scale and the fruit and obstacles in the air with where they are, fruit
// sliced with a drag from a fruit's number and with a drag between world
// points, an obstacle's cost, and time running out into the end popup.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/slice/SliceContent.h"
#include "game/minigames/action/slice/SliceController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/startup/ParameterPassing.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class SliceTextViewTest : public testing_support::GameTest {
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
  // The number the screen gives the first object whose line holds that;
  // empty when none does.
  std::string NumberOf(const std::string& start) {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(start) != std::string::npos) return std::to_string(i + 1);
    }
    return "";
  }
  // Waits a tenth of a second at a time until the screen lists such an
  // object; its number.
  std::string WaitFor(const std::string& state) {
    for (int i = 0; i < 100; ++i) {
      Screen();
      if (std::string n = NumberOf(state); !n.empty()) return n;
      commands.Run("wait 0.1");
    }
    ADD_FAILURE() << "no " << state << " came\n" << out.str();
    return "0";
  }
  int Cash() {
    auto* game = engine::FindObjectOfType<game::SliceController>();
    return game && game->CashCounter ? game->CashCounter->CashAmount : -1;
  }

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(SliceTextViewTest, FruitIsSlicedByDragsFromItsNumberOrAcrossItsPlace) {
  using game::ParameterPassing;
  ParameterPassing::PutParameter("job_id", "25");
  ParameterPassing::PutParameter("user_job_id", "601");
  ParameterPassing::PutParameter("salary_per_item", "10");
  ParameterPassing::PutParameter("min_success_salary", "150");
  ParameterPassing::PutParameter("job_level", "1");
  ParameterPassing::PutParameter("job_name", "Fruit vendor");
  ParameterPassing::PutParameter("description", "Slice the fruit, not the bombs");
  engine::SceneManager::LoadScene(game::SliceScene::kSceneName);
  Frames(3);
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

  commands.Run(NumberOf("(starts the game)"));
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

  commands.Run("wait 40");
  ASSERT_TRUE(RunUntil([] { return game::MiniGameEndedPopup::Instance() != nullptr; }, 10));
  RunFor(1);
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
