// Washington's travel place opens the travel center on the text view: a
// line with the coins and the billboard in front, a line per billboard
// with its rows' cities, waits and prices, the tabs and row buttons told
// by what they do, and a typed tap that brings the trains to the front.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/TravelCenter.h"

namespace {

using testing_support::kNoon;

// Loads the Washington city scene for a player placed there and opens the travel center by typing
// the number of its map place. The server's answer to the info script is fixed in advance, so the
// waits, prices and empty lists on the screen can be compared with known text. Each step runs the
// world for a while, redraws with Screen() and then looks up the next number to type with
// NumberOf(), which reads the list as the last drawing left it.
constexpr double kLimit = 30;

// One case for each kind of row. 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as
// 01:02:05; a wait of 0 shows as Boarding. The train's discounted price of 40 is shown, not 50.
// The boat carries an unlock price, so its row reads 5 tickets and locked instead of 90 coins, and
// the empty bus list reads "none".
constexpr const char* kReply =
    R"({"success":true,"code":0,"data":{"total_travels":"4",)"
    R"("discounts":{"travel_discount_train":10},)"
    R"("flight":[{"id":"2","name":"Kyoto","price":"300","discounted_price":"300",)"
    R"("wait_time_seconds":"3725"}],)"
    R"("train":[{"id":"88","name":"New York","price":"50","discounted_price":"40",)"
    R"("wait_time_seconds":"0"}],)"
    R"("bus":[],"boat":[{"id":"3","name":"Mombasa","price":"90","discounted_price":"90",)"
    R"("wait_time_seconds":"45","unlock_price":"5"}]}})";

class TravelCenterTextViewTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    // The server reads the world's clock at each call, so time that passes in the game passes for
    // the backend too.
    server().accounts().SetClock([this] { return world().clock().UnixNow(); });
    const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    // The account is found through its device, and its city is set before the scene loads, so that
    // the player is already in Washington when the city starts.
    server().Db().Execute(
        "UPDATE accounts SET current_city_id = 34 WHERE id = (SELECT account_id FROM devices "
        "WHERE uid = ?)",
        {std::stoll(uid)});
    // Set before the travel center is opened, so the reply is in place when the script is asked
    // for.
    Answer(game::TravelCenter::kInfoScript, kReply);
    game::CityController::FromSplash() = true;
    engine::SceneManager::LoadScene("Washington");
    ASSERT_TRUE(RunUntil(
        [] {
          return game::CityController::Instance() && game::CityController::Instance()->initiated;
        },
        kLimit));
    RunFor(2);
    trekvale::AddGameDescribers(view);
  }

  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // Only names and states are searched, each state in parentheses after the name. The first match
  // counts, numbered from 1: a hit at index 2 returns "3". On a miss the test is marked failed but
  // goes on with "0".
  std::string NumberOf(const std::string& text) {
    const auto& list = view.tappables();
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line = list[i].name;
      for (const std::string& state : list[i].states) line += " (" + state + ")";
      if (line.find(text) != std::string::npos) return std::to_string(i + 1);
    }
    ADD_FAILURE() << text << " is not listed\n" << out.str();
    return "0";
  }
  // Looks the object up afresh at each call and gives null while there is none, which lets the
  // wait in the test poll it before the center exists.
  static game::TravelCenter* Center() {
    engine::GameObject* go = engine::GameObject::Find(game::TravelCenter::kTemplate);
    return go ? go->GetComponent<game::TravelCenter>() : nullptr;
  }

  std::ostringstream out;
  trekvale::TextView view{out};
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(TravelCenterTextViewTest, TheTravelPlaceOpensTheBillboards) {
  // Drawn only for its effect: NumberOf() on the next line needs the list this fills.
  Screen();
  commands.Run(NumberOf("TRAVEL_CENTER"));
  ASSERT_TRUE(RunUntil([] { return Center() && Center()->Rendered; }, kLimit));
  RunFor(4);
  std::string screen = Screen();
  EXPECT_NE(screen.find("\nTravel center: coins "), std::string::npos) << screen;
  EXPECT_NE(screen.find("; in front: flights\n"), std::string::npos) << screen;
  // The line breaks at both ends pin the whole line, so a second flight or an extra word would
  // fail here; the coins line above leaves its amount open.
  EXPECT_NE(screen.find("\nTravel center flights: Kyoto 01:02:05, 300 coins\n"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nTravel center trains: New York Boarding, 40 coins\n"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nTravel center ferries: Mombasa Boarding, 5 tickets (locked)\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\nTravel center buses: none\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("buys the ticket to Kyoto for 300 coins"), std::string::npos) << screen;
  EXPECT_NE(screen.find("closes the travel center"), std::string::npos) << screen;

  // The number is looked up on the screen drawn before the tap. The list may differ afterwards,
  // hence the new Screen() before the next checks.
  commands.Run(NumberOf("shows the trains"));
  RunFor(2);
  screen = Screen();
  EXPECT_NE(screen.find("; in front: trains\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("buys the ticket to New York for 40 coins"), std::string::npos) << screen;
}

}  // namespace
