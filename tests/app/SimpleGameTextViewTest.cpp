// The kit's job game played by typed commands: the score line, coins and
// stones by number as the spawner puts them out, a tap on each, and time
// running out into the end popup.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/simplegame/SimpleGameContent.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/SimpleGameController.h"
#include "game/startup/ParameterPassing.h"

using trekvale::Commands;
using trekvale::TextView;

namespace {

class SimpleGameTextViewTest : public testing_support::GameTest {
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
  std::string WaitFor(const std::string& state) {
    for (int i = 0; i < 100; ++i) {
      Screen();
      if (std::string n = NumberOf(state); !n.empty()) return n;
      commands.Run("wait 0.1");
    }
    ADD_FAILURE() << "no " << state << " came\n" << out.str();
    return "0";
  }

  std::ostringstream out;
  TextView view{out};
  Commands commands{view, {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(SimpleGameTextViewTest, CoinsAndStonesAreTappedByTheirNumbersUntilTheTimeIsUp) {
  using game::ParameterPassing;
  ParameterPassing::PutParameter("job_id", "29");
  ParameterPassing::PutParameter("user_job_id", "603");
  ParameterPassing::PutParameter("salary_per_item", "10");
  ParameterPassing::PutParameter("min_success_salary", "200");
  ParameterPassing::PutParameter("job_level", "1");
  ParameterPassing::PutParameter("job_name", "Coin catcher");
  ParameterPassing::PutParameter("description", "Tap the coins");
  engine::SceneManager::LoadScene(game::SimpleGameScene::kSceneName);
  Frames(3);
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
