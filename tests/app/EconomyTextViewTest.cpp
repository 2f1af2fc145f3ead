// The economy in the text view, in a real city against the loopback
// backend: rewards flying in with their "+N" and where they land.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/economy/ReceivedItemScript.h"

using trekvale::TextView;

namespace {

// Noon UTC of an ordinary day.
constexpr int64_t kNoon = 1709553600;

class EconomyTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    GiveLoggedInPlayer(kNoon, 40);
    trekvale::AddGameDescribers(view);
  }
  // The city up, its first pre-job screen closed by the back key.
  void EnterCity() {
    engine::SceneManager::LoadScene(game::CityScene::kRomeScene);
    ASSERT_TRUE(RunUntil(
        [] {
          return game::CityController::Instance() && game::CityController::Instance()->initiated;
        },
        30));
    RunFor(2);
    world().input().PressBack();
    RunFor(1);
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }

  std::ostringstream out;
  TextView view{out};
};

struct FlyIn {
  game::ReceivedItemType type;
  int64_t amount;
  const char* line;
};

TEST_F(EconomyTextViewTest, CoinsAndTicketsFlyToTheirHudButtonsWithTheirAmount) {
  EnterCity();
  const FlyIn cases[] = {
      {game::ReceivedItemType::COINS, 250, "\nReward: +250 coins fly to Coins\n"},
      {game::ReceivedItemType::TICKETS, 5, "\nReward: +5 tickets fly to Tickets\n"},
  };
  for (const FlyIn& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(game::ReceivedItemScript::ReceivedItem(c.amount, c.type), nullptr);
    Frames(2);
    const std::string screen = Screen();
    EXPECT_NE(screen.find(c.line), std::string::npos) << screen;
    // Once the fly-in is over its line goes.
    RunFor(6);
    EXPECT_EQ(Screen().find("Reward: "), std::string::npos);
  }
}

// Outside a city nothing waits for the coins: they fly to the middle.
TEST_F(EconomyTextViewTest, OutsideACityCoinsFlyToTheMiddle) {
  game::ReceivedItemScript::ReceivedItem(40, game::ReceivedItemType::COINS);
  Frames(2);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("\nReward: +40 coins fly to the middle\n"), std::string::npos) << screen;
}

}  // namespace
