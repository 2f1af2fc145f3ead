// The economy in the text view, in a real city against the loopback
// backend: rewards flying in with their "+N" and where they land, the
// reward overlay, the HUD counting up, and the energy popups' offers.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "CityEntry.h"
#include "Clock.h"
#include "Commands.h"
#include "GameDescribers.h"
#include "GameTest.h"
#include "RemoteValues.h"
#include "TextView.h"
#include "backend/Server.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyPopupScript.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/PopupsManager.h"
#include "platform/CloudServicesStandIn.h"

using testing_support::CityArrival;
using trekvale::TextView;

namespace {

using testing_support::kNoon;

class EconomyTextViewTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid = GiveLoggedInPlayer(kNoon, 40);
    trekvale::AddGameDescribers(view);
  }
  std::string Screen() {
    out.str("");
    view.Show();
    return out.str();
  }

  // Puts that many coins in the player's wallet on the backend.
  void BackendCoins(int64_t coins) {
    auto rows =
        server().Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    ASSERT_EQ(rows.size(), 1u);
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {rows[0]["account_id"].get<int64_t>(), coins});
  }

  std::string uid;
  std::ostringstream out;
  TextView view{out};
};

// The HUD counts up to a new total; the screen tells where it goes, not
// each number on the way, and the total once it is there.
TEST_F(EconomyTextViewTest, TheHudCountsUpToANewTotalWithoutPrintingEachNumber) {
  EnterCity(CityArrival::ClosingFirstPreJob);
  game::CityHUD* hud = game::CityHUD::Instance();
  ASSERT_TRUE(hud && hud->Coins && hud->Coins->ButtonText);
  view.Refresh();
  out.str("");
  BackendCoins(250);
  const long printsBefore = view.prints();
  game::CurrencyManager::Refresh(true);
  std::string printed;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    view.Refresh();
  }
  printed = out.str();
  EXPECT_EQ(hud->Coins->ButtonText->text, "250");
  EXPECT_NE(printed.find("counting to 250"), std::string::npos) << printed;
  // A count shown number by number would print a screen a frame, some 30
  // in its half second; this one prints the count and its end, beside
  // the few other changes of the HUD coming up (its gauge, its day marker).
  EXPECT_LE(view.prints() - printsBefore, 6) << printed;
  const std::string now = Screen();
  EXPECT_EQ(now.find("counting to"), std::string::npos) << now;
  EXPECT_TRUE(std::regex_search(now, std::regex("(\n  |\")250(\n|\")"))) << now;
}

struct FlyIn {
  game::ReceivedItemType type;
  int64_t amount;
  const char* line;
};

TEST_F(EconomyTextViewTest, CoinsAndTicketsFlyToTheirHudButtonsWithTheirAmount) {
  EnterCity(CityArrival::ClosingFirstPreJob);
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

// An item's overlay says what it shows and waits for a tap on its number;
// the tap sends it to the backpack and its line goes.
TEST_F(EconomyTextViewTest, TheItemOverlayWaitsForATapOnItsNumber) {
  EnterCity(CityArrival::ClosingFirstPreJob);
  ASSERT_NE(game::ReceivedItemScript::ReceivedItem(17), nullptr);
  Frames(1);
  EXPECT_NE(Screen().find("\nReward: item 17 is loading\n"), std::string::npos);
  ASSERT_TRUE(
      RunUntil([this] { return Screen().find(" waits for a tap\n") != std::string::npos; }, 10));
  const std::string screen = Screen();
  const std::smatch line = [&] {
    std::smatch m;
    std::regex_search(screen, m, std::regex("\nReward: item 17 \"([^\"]+)\" waits for a tap\n"));
    return m;
  }();
  ASSERT_FALSE(line.empty()) << screen;
  // The overlay answers a tap on it or on its picture.
  std::smatch number;
  ASSERT_TRUE(std::regex_search(
      screen, number, std::regex("\n\\[([0-9]+)\\] (ReceivedItemScript \\(17\\)|ItemObject)")))
      << screen;
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  commands.Run(number[1].str());
  EXPECT_NE(Screen().find("\nReward: item 17 \"" + line[1].str() + "\" goes\n"), std::string::npos);
  RunFor(4);
  EXPECT_EQ(Screen().find("Reward: "), std::string::npos);
  EXPECT_EQ(engine::FindObjectOfType<game::ReceivedItemScript>(), nullptr);
}

// The number a line of the screen gives an object, by the start of its
// name; empty when it is not numbered.
std::string NumberOf(const std::string& screen, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(screen, m, std::regex("\n\\[([0-9]+)\\] " + name))) return "";
  return m[1].str();
}

struct EnergyCounter {
  // "time_based_energy", as --remote gives it; empty for the default.
  const char* timeBased;
  const char* popup;
};

// The energy counter opens the overview, or with time-based energy the
// refill popup; both tell their offers on their buttons.
TEST_F(EconomyTextViewTest, TheEnergyCounterOpensTheOverviewOrTheRefill) {
  const EnergyCounter cases[] = {{"", "EnergyPopup"}, {"1", "BuyEnergyPopup"}};
  for (const EnergyCounter& c : cases) {
    SCOPED_TRACE(c.popup);
    if (*c.timeBased) trekvale::SetRemoteValues({{"time_based_energy", c.timeBased}});
    game::FirebaseManager::Init(false);
    ASSERT_TRUE(RunUntil(
        [] { return platform::CloudServicesStandIn::Current().calls().Count("Activate") > 0; }, 5));
    EnterCity(CityArrival::ClosingFirstPreJob);
    // The city's completed star is announced first; the player sends it on.
    RunUntil([] { return engine::FindObjectOfType<game::ReceivedCityStar>() != nullptr; }, 3);
    for (auto* star : engine::FindObjectsOfType<game::ReceivedCityStar>())
      engine::Destroy(star->gameObject());
    Frames(1);
    const std::string city = Screen();
    const std::string energy = NumberOf(city, "Energy");
    ASSERT_FALSE(energy.empty()) << city;
    trekvale::Commands commands{view,
                                {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
    commands.Run(energy);
    ASSERT_TRUE(RunUntil(
        [&] {
          return Screen().find(std::string("Popups: ") + c.popup + "\n") != std::string::npos;
        },
        10));
    // The overview shows once the backend's reply is in; wait for it, not
    // for a fixed time, which a loaded machine may not answer within.
    const std::string ready = std::string(c.popup) == "EnergyPopup" ? "(item 3, " : "] BuyButton";
    RunUntil([&] { return Screen().find(ready) != std::string::npos; }, 10);
    RunFor(0.5);
    const std::string screen = Screen();
    if (std::string(c.popup) == "EnergyPopup") {
      // The weather items and the maximum-energy items, by id.
      EXPECT_TRUE(std::regex_search(screen, std::regex("\\(item 17, (owned|to buy)\\)\n")))
          << screen;
      EXPECT_TRUE(std::regex_search(screen, std::regex("\\(item 3, (owned|to buy)\\)\n")))
          << screen;
    } else {
      EXPECT_NE(screen.find("] BuyButton \"x100\""), std::string::npos) << screen;
      EXPECT_NE(screen.find("(refill to 100, free)\n"), std::string::npos) << screen;
      EXPECT_NE(screen.find("(a video: +50 energy, 5 left today)\n"), std::string::npos) << screen;
    }
    RestartWorld();
    server().accounts().SetClock([] { return kNoon; });
  }
}

// Past the free days the refill tells its price.
TEST_F(EconomyTextViewTest, PastTheFreeDaysTheRefillTellsItsPrice) {
  EnterCity(CityArrival::ClosingFirstPreJob);
  game::CurrencyManager::SetTrekvaleDay(4);
  game::PopupsManager::Instance()->ShowPopup(game::OpenPopupButton::kBuyEnergyPopup, true, true,
                                             false, true, true);
  RunFor(2);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("(refill to 100 for 5 tickets)\n"), std::string::npos) << screen;
}

// The booster popup tells both offers at the backend's price; the pack's
// number buys five.
TEST_F(EconomyTextViewTest, BoostersAreBoughtFromThePopupByNumber) {
  BackendCoins(100);
  EnterCity(CityArrival::ClosingFirstPreJob);
  const int64_t before = game::CurrencyManager::GetBoosters("5050");
  game::BuyBoostersPopup::Show("5050");
  // The offers show once the backend's price is in.
  RunUntil([this] { return Screen().find("] BuyX1Button") != std::string::npos; }, 10);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("] BuyX1Button \"9\" (one for 9 coins)\n"), std::string::npos) << screen;
  const std::string five = NumberOf(screen, "BuyX5Button \"40\" \\(five for 40 coins\\)");
  ASSERT_FALSE(five.empty()) << screen;
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  commands.Run(five);
  // A second tap while it buys pays nothing more.
  commands.Run(five);
  ASSERT_TRUE(RunUntil([] { return !engine::FindObjectOfType<game::BuyBoostersPopup>(); }, 10));
  RunFor(1);
  EXPECT_EQ(game::CurrencyManager::GetBoosters("5050"), before + 5);
  EXPECT_EQ(game::CurrencyManager::Coins(), 60);
  EXPECT_EQ(TimesPosted("add_coins.php"), 1);
}

// A booster the wallet cannot pay: nothing is spent, the coins popup tells
// the shortfall over the shop, and its close button leaves the shop.
TEST_F(EconomyTextViewTest, ARefusedSpendTellsTheShortfallAndCloses) {
  BackendCoins(30);
  EnterCity(CityArrival::ClosingFirstPreJob);
  const int64_t before = game::CurrencyManager::GetBoosters("5050");
  game::BuyBoostersPopup::Show("5050");
  RunUntil([this] { return Screen().find("] BuyX1Button") != std::string::npos; }, 10);
  RunFor(1);
  const std::string five = NumberOf(Screen(), "BuyX5Button \"40\"");
  ASSERT_FALSE(five.empty()) << Screen();
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  commands.Run(five);
  ASSERT_TRUE(RunUntil(
      [this] {
        return Screen().find("Popups: BuyBoostersPopup, NotEnoughCoinsPopup\n") !=
               std::string::npos;
      },
      10))
      << Screen();
  RunFor(1);
  const std::string refused = Screen();
  EXPECT_NE(refused.find("  Not enough coins\n"), std::string::npos) << refused;
  EXPECT_NE(refused.find("  You need 10 more coins.\n"), std::string::npos) << refused;
  EXPECT_EQ(game::CurrencyManager::Coins(), 30);
  EXPECT_EQ(game::CurrencyManager::GetBoosters("5050"), before);
  EXPECT_FALSE(Posted("add_coins.php"));

  const std::string close = NumberOf(refused, "CloseButton");
  ASSERT_FALSE(close.empty()) << refused;
  commands.Run(close);
  ASSERT_TRUE(RunUntil([] { return !engine::GameObject::Find("NotEnoughCoinsPopup"); }, 10));
  RunFor(1);
  EXPECT_NE(Screen().find("Popups: BuyBoostersPopup\n"), std::string::npos) << Screen();
}

// An item of the energy overview opens the buy-item popup over it, which
// tells its offer on its button: with the new player's backpack full, the
// larger backpack first.
TEST_F(EconomyTextViewTest, AnItemIsBoughtFromTheEnergyOverview) {
  EnterCity(CityArrival::ClosingFirstPreJob);
  game::PopupsManager::Instance()->ShowPopup(game::EnergyPopupScript::kSceneName);
  ASSERT_TRUE(
      RunUntil([this] { return Screen().find("(item 17, to buy)") != std::string::npos; }, 10));
  const std::string overview = Screen();
  const std::string sun = NumberOf(overview, "[^\n]*\\(item 17, to buy\\)");
  ASSERT_FALSE(sun.empty()) << overview;
  trekvale::Commands commands{view,
                              {[this](int n) { Frames(n); }, [this](double s) { RunFor(s); }}};
  // A popup opening holds other popups off for a moment.
  RunFor(2);
  commands.Run(sun);
  ASSERT_TRUE(RunUntil(
      [this] { return Screen().find("(buy item 1 for 50 coins)\n") != std::string::npos; }, 10))
      << Screen();
  const std::string offer = Screen();
  EXPECT_NE(offer.find("Popups: EnergyPopup, BuyItemPopup\n"), std::string::npos) << offer;
  EXPECT_NE(offer.find("  Buy item/BUY_ITEM_NO_SPACE_TEXT\n"), std::string::npos) << offer;
}

// Outside a city nothing waits for the coins: they fly to the middle.
TEST_F(EconomyTextViewTest, OutsideACityCoinsFlyToTheMiddle) {
  game::ReceivedItemScript::ReceivedItem(40, game::ReceivedItemType::COINS);
  Frames(2);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("\nReward: +40 coins fly to the middle\n"), std::string::npos) << screen;
}

}  // namespace
