// The travel pad on the text view in Rome: a line with his stars and the
// pad's rows in its two tabs, each row's buy button by its city, the
// ticket panel's line per transport ("N/A" where none goes), typed taps
// that buy a bus ticket (the pad reaches past the right edge of a phone
// held upright: its buttons are pressed on their part on the screen), and
// the HUD ticket told by its destination and whether it is ready, without
// its running countdown.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/PinPointScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/TravelPadScript.h"
#include "game/ui/PopupsManager.h"

namespace {

using testing_support::CityArrival;
using testing_support::kNoon;

constexpr double kLimit = 15;

class TravelTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().clock().Set(kNoon);
    server().accounts().SetClock([this] { return world().clock().UnixNow(); });
    const std::string uid = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    const int64_t account =
        server()
            .Db()
            .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
            .at(0)["account_id"]
            .get<int64_t>();
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, 1000) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account});
    // On Rome's first quest, whose intro ticket the pad offers.
    server().Db().Execute(
        "INSERT INTO user_quests (account_id, quest_id, accepted_at) VALUES (?, 1, 0)", {account});
    EnterCity(CityArrival::FromStartScreen);
    bool read = false;
    game::CurrencyManager::RefreshCoinsAndTickets([&] { read = true; });
    ASSERT_TRUE(RunUntil([&] { return read; }, kLimit));
    trekvale::AddGameDescribers(view);
  }

  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }
  // The number the screen gives the first object whose line holds `text`.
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
  static std::string WithoutTraffic(const std::string& screen) {
    std::istringstream lines(screen);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Traffic: ", 0) != 0) kept += line + "\n";
    return kept;
  }
  static bool NoCallPending() { return game::WwwManager::PendingCalls().empty(); }
  static game::TravelPadScript* Pad() {
    engine::GameObject* go = engine::GameObject::Find(game::TravelPadScript::kPopupName);
    return go ? go->GetComponent<game::TravelPadScript>() : nullptr;
  }

  std::ostringstream out;
  trekvale::TextView view{out};
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
};

TEST_F(TravelTextViewTest, ThePadsRowsPanelAndTheBoughtTicketAreTold) {
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  game::PopupsManager::Instance()->ShowPopup(game::TravelPadScript::kPopupName, false, false, false,
                                             false, true, false);
  ASSERT_TRUE(RunUntil([] { return Pad() && !Pad()->loading; }, kLimit));
  RunFor(1);
  std::string screen = Screen();
  // Mombasa is the intro ticket's, New York needs 20 stars.
  EXPECT_NE(screen.find("\nTravel pad: stars 0; open: Mombasa (intro ticket), Lisbon, Kyoto, "
                        "Athens, Washington; need stars: "),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("New York (20 stars)"), std::string::npos) << screen;

  commands.Run(NumberOf("ticket to Lisbon"));
  RunFor(1);
  screen = Screen();
  // Lisbon has no docks: no boat goes there.
  EXPECT_NE(screen.find("\nTicket panel: Lisbon: bus 00:00:30 for 20 coins; boat N/A; flight "
                        "00:01:30 for 60 coins\n"),
            std::string::npos)
      << screen;

  commands.Run(NumberOf("buys bus 00:00:30 for 20 coins"));
  ASSERT_TRUE(RunUntil(
      [] {
        game::DepartureTicket* t = game::DepartureTicket::Instance();
        return !Pad() && t && t->TravelWay && t->TravelWay->TicketId > 0;
      },
      kLimit));
  RunFor(1);
  screen = Screen();
  EXPECT_NE(screen.find("\nTicket: bus to Lisbon, waiting\n"), std::string::npos) << screen;
  // The countdown runs: the screen holds still while it does.
  commands.Run("wait 5");
  // The city's traffic comes and goes meanwhile; that is all that may.
  const std::string later = Screen();
  EXPECT_TRUE(later.empty() || WithoutTraffic(later) == WithoutTraffic(screen)) << later;
  commands.Run("wait 30");
  screen = Screen();
  EXPECT_NE(screen.find("\nTicket: bus to Lisbon, ready\n"), std::string::npos) << screen;

  // The departure, as the travel place opens it for a held ticket.
  ASSERT_TRUE(game::PinPointScript::hooks().openHeldTicket &&
              game::PinPointScript::hooks().openHeldTicket());
  ASSERT_TRUE(RunUntil([] { return NoCallPending(); }, kLimit));
  RunFor(1);
  screen = Screen();
  EXPECT_NE(NumberOf("starts the trip"), "0") << screen;
}

}  // namespace
