// The luggage job played by typed commands: its intro and start, the boxes
// and the way the switch belt runs, the bags with where they are, the lever
// tapped by its number to send a bag into the box of its flag, a bag sent
// into the other box for nothing, and time running out into the end popup
// with the bags standing still.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "JobLaunch.h"
#include "TextView.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/luggage/LuggageContent.h"
#include "game/minigames/action/luggage/LuggageSortingGameController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobEndedPopup.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class LuggageTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    trekvale::AddGameDescribers(view);
    testing_support::PutJobLaunch({.jobId = "36",
                                   .userJobId = "801",
                                   .salaryPerItem = "20",
                                   .minSuccessSalary = "100",
                                   .name = "Baggage handler",
                                   .description = "Send each bag to its flight"});
    engine::SceneManager::LoadScene(game::LuggageScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::LuggageSortingGameController>();
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The number of the listed object whose line holds that, or empty.
  std::string Listed(const std::string& state) {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const auto& s : list[i].states) line += " (" + s + ")";
      if (line.find(state) != std::string::npos) return std::to_string(i + 1);
    }
    return "";
  }
  // Waits a tenth of a second at a time until the bags line shows a bag
  // come down past the fixed belt; its destination.
  std::string NextBag() {
    const std::regex bag("(London|Rome) bag at \\((-?[0-9.]+), (-?[0-9.]+)\\)");
    for (int i = 0; i < 300; ++i) {
      const std::string screen = Screen();
      for (std::sregex_iterator it(screen.begin(), screen.end(), bag), end; it != end; ++it)
        if (std::stod((*it)[3]) < 1) return (*it)[1];
      commands.Run("wait 0.1");
    }
    ADD_FAILURE() << "no bag came down\n" << out.str();
    return "";
  }
  // Taps the lever by its number unless the belt already runs to `dest`.
  void SendTo(const std::string& dest) {
    std::string screen = Screen();
    if (screen.find("the switch belt runs ") != std::string::npos &&
        screen.find(", to " + dest + ";") == std::string::npos &&
        screen.find(", to " + dest + "\n") == std::string::npos) {
      const std::string lever = Listed("lever: the belt");
      ASSERT_FALSE(lever.empty()) << screen;
      commands.Run(lever);
      screen = Screen();
    }
    EXPECT_NE(screen.find("the switch belt runs " +
                          std::string(dest == "London" ? "left" : "right") + ", to " + dest),
              std::string::npos)
        << screen;
  }
  int Cash() const { return game_->CashCounter->CashAmount; }

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  game::LuggageSortingGameController* game_ = nullptr;
};

TEST_F(LuggageTextViewTest, TheLeverTappedByItsNumberSendsEachBagIntoABox) {
  ASSERT_NE(game_, nullptr);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nIntro: Baggage handler; Send each bag to its flight; its start button "
                        "begins\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nLuggage: boxes London at (-1.9, -3.0), Rome at (1.9, -3.0); the "
                        "switch belt runs right, to Rome\nBags: none\n"),
            std::string::npos)
      << screen;

  const std::string start = Listed("(starts the game)");
  ASSERT_FALSE(start.empty()) << screen;
  commands.Run(start);
  commands.Run("wait 4");
  screen = Screen();
  EXPECT_NE(screen.find("; tap the lever to turn the belt about, so that each bag falls into the "
                        "box of its flag\n"),
            std::string::npos)
      << screen;
  EXPECT_TRUE(std::regex_search(screen, std::regex("\nBags: (London|Rome) bag at \\("))) << screen;
  EXPECT_FALSE(Listed("lever: the belt runs right, to Rome; a tap turns it about").empty())
      << screen;

  // Into the box of its flag.
  const std::string first = NextBag();
  SendTo(first);
  commands.Run("wait 5");
  EXPECT_EQ(Cash(), 20) << first;
  screen = Screen();
  EXPECT_NE(screen.find("; earned 20 (20 an item"), std::string::npos) << screen;

  // Into the other box, for nothing.
  const std::string second = NextBag();
  SendTo(second == "London" ? "Rome" : "London");
  commands.Run("wait 5");
  EXPECT_EQ(Cash(), 20) << second;

  commands.Run("wait 60");
  ASSERT_TRUE(RunUntil([] { return game::JobEndedPopup::Instance() != nullptr; }, 10));
  RunFor(1);
  screen = Screen();
  EXPECT_NE(screen.find("\nGame over: earned "), std::string::npos) << screen;
  EXPECT_NE(screen.find("; diploma not earned; a continue gives 10 s\n"), std::string::npos)
      << screen;
  if (screen.find("\nBags: none\n") == std::string::npos) {
    EXPECT_NE(screen.find("; they stand still\n"), std::string::npos) << screen;
  }
}

}  // namespace
