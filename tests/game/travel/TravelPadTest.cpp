// The travel pad in Rome on the loopback backend: the destinations and
// transports it lists, the ticket panel, a purchase up to the HUD ticket,
// the free introductory ticket, and what the purchase trusts of a reply.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CityEntry.h"
#include "Clock.h"
#include "GameTest.h"
#include "OnScreen.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/AlphaScript.h"
#include "game/common/CurrencyState.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/TravelPadBuyTicketScript.h"
#include "game/travel/TravelPadScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/NotEnoughPopup.h"
#include "game/ui/PopupsManager.h"
#include "platform/LocalNotificationsStandIn.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

// The longest a test waits for the backend or the pad; when it runs out, RunUntil returns false
// and the caller's check fails.
constexpr double kLimit = 15;
constexpr const char* kPurchase = TravelTicketsManager::kPurchaseScript;

// Each test starts in the city with 1000 coins on both sides and an empty record of received
// calls. Tests then change the server's tables or its replies, tap through the pad's own scripts,
// and compare the server's coins with the client's.
class TravelPadTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The clock is set before the player and his rows are made, so that the backend's times and
    // the client's start from the same noon.
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    // The tables changed below are keyed by account, while the login gives a uid, so the account
    // is looked up through the device. at(0) throws if the uid has no device row.
    account_ = server()
                   .Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
                   .at(0)["account_id"]
                   .get<int64_t>();
    SetCoins(1000);
    // On Rome's first quest, whose intro ticket the pad offers.
    server().Db().Execute(
        "INSERT INTO user_quests (account_id, quest_id, accepted_at) VALUES (?, 1, 0)", {account_});
    TrekvaleManager::SetNotificationSetting(1);
    // The wallet and quest rows are written before this, so the city is entered with them in
    // place.
    EnterCity(CityArrival::FromStartScreen);
    // Brings the client's coin count to the server's 1000; the price checks compare against that
    // number.
    ReadTotals();
    // Comes last so that Posted, TimesPosted and Calls see what the test itself caused and not the
    // calls of entering the city.
    server().ClearReceived();
  }

  // Writes the server's wallet, whether or not a row exists yet. The client keeps its old count
  // until something reads the totals again, and some tests rely on that gap.
  void SetCoins(int64_t coins) {
    server().Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
        {account_, coins});
  }
  // Reads the table directly, so the result does not depend on what the client was told.
  int64_t ServerCoins() {
    return server()
        .Db()
        .Query("SELECT coins FROM wallets WHERE account_id = ?", {account_})
        .at(0)["coins"]
        .get<int64_t>();
  }
  void ReadTotals() {
    bool read = false;
    // The totals arrive through a callback, so the method runs the world until it has been called.
    CurrencyManager::RefreshCoinsAndTickets([&] { read = true; });
    ASSERT_TRUE(RunUntil([&] { return read; }, kLimit));
  }
  // Waits until no call is pending, then runs half a second for what the replies set off. Handling
  // a reply can start a further call in that half second, which is why tests settle twice after a
  // purchase.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(0.5);
  }

  // Null when no pad is open, which the tests also use to tell that it has closed. It is looked up
  // by name on every call, so no pointer to an earlier pad is kept.
  static TravelPadScript* Pad() {
    GameObject* go = GameObject::Find(TravelPadScript::kPopupName);
    return go ? go->GetComponent<TravelPadScript>() : nullptr;
  }
  // Opens the pad as the city's travel place does and waits for its rows.
  TravelPadScript* OpenPad() {
    PopupsManager::Instance()->ShowPopup(TravelPadScript::kPopupName, false, false, false, false,
                                         true, false);
    // The popup may not exist yet in the first steps, so its presence is checked before its
    // loading flag. Null on a timeout lets the caller stop with an assertion.
    if (!RunUntil([] { return Pad() && !Pad()->loading; }, kLimit)) return nullptr;
    return Pad();
  }
  static std::vector<std::string> Rows(GameObject* tab) {
    std::vector<std::string> names;
    // The names come in child order, so a comparison with a list checks the order of the rows as
    // well as which ones are there.
    for (engine::Transform* t : tab->transform()->children())
      names.push_back(t->gameObject()->name());
    return names;
  }
  static TravelPadLocationScript* Row(TravelPadScript* pad, const std::string& name) {
    // The argument true includes inactive objects, so a row is found on the hidden tab as well.
    for (auto* row : pad->gameObject()->GetComponentsInChildren<TravelPadLocationScript>(true))
      if (row->gameObject()->name() == name) return row;
    return nullptr;
  }
  // Sends the message a tap would send to the object's scripts. A null object fails the test, but
  // the assertion leaves only this method and the caller runs on.
  static void Click(GameObject* o) {
    ASSERT_NE(o, nullptr);
    o->SendMessage("Clicked");
  }
  // Shows the tab and lets its rows slide in.
  void ToggleTab(TravelPadScript* pad, bool open) {
    Click((open ? pad->OpenButton : pad->ClosedButton)->gameObject());
    RunFor(2);
  }
  // The panel open for that destination.
  TravelPadBuyTicketScript* Panel(TravelPadScript* pad, const std::string& name) {
    // Opens the panel through the row's own Buy and gives it time to fade in. The pad has one
    // panel that it fills for the chosen destination, so a pointer from an earlier call shows the
    // new city after the next one.
    TravelPadLocationScript* row = Row(pad, name);
    EXPECT_NE(row, nullptr) << name;
    if (!row) return nullptr;
    row->Buy();
    RunFor(1);
    return pad->BuyTicketPopup.get();
  }
  static std::vector<platform::ScheduledNotification> Reminders() {
    std::vector<platform::ScheduledNotification> out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The signs differ from one another, so no notification is added twice.
    for (const auto& n : platform::LocalNotificationsStandIn::Current().Scheduled())
      // A ticket's reminder starts with its transport's sign.
      for (const char* sign : {"\xF0\x9F\x9A\x8C ", "\xF0\x9F\x9B\xB3 ", "\xF0\x9F\x9B\xAB "})
        if (n.notification.text.rfind(sign, 0) == 0) out.push_back(n);
    return out;
  }

  // Kept as text, as the login gives it; the query in SetUp turns it into a number.
  std::string uid_;
  int64_t account_ = 0;
};

TEST_F(TravelPadTest, ThePadListsTheBackendsDestinationsForHisCityInTwoTabs) {
  // A fatal failure inside a helper ends only the helper, so the wrapper is needed to stop the
  // test here as well.
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  TravelPadScript* pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  // The intro ticket's city comes first; Reykjavik is coming soon and
  // Rome is his own.
  EXPECT_EQ(Rows(pad->OpenLocations.get()),
            (std::vector<std::string>{"Mombasa", "Lisbon", "Kyoto", "Athens", "Washington"}));
  // New York asks for 20 stars and he has none, which puts it on the closed tab.
  EXPECT_EQ(Rows(pad->ClosedLocations.get()), (std::vector<std::string>{"New York"}));
  EXPECT_TRUE(pad->OpenLocations->activeSelf());
  EXPECT_FALSE(pad->ClosedLocations->activeSelf());
  EXPECT_FALSE(pad->Scroller->enabled()) << "the list stands still for the intro ticket";
  EXPECT_EQ(pad->UserStars->text, "0");

  TravelPadLocationScript* lisbon = Row(pad, "Lisbon");
  EXPECT_TRUE(lisbon->BuyButton->activeSelf());
  EXPECT_FALSE(lisbon->UnlockButton->activeSelf());
  EXPECT_EQ(lisbon->StarsProgress->text, "0 / 5");
  EXPECT_EQ(lisbon->CityName->text, "Lisbon");
  // The closed tab is hidden at this point, but Row finds its rows all the same. A locked row
  // swaps the buy button for the unlock button and shows the stars it needs.
  TravelPadLocationScript* newYork = Row(pad, "New York");
  EXPECT_FALSE(newYork->BuyButton->activeSelf());
  EXPECT_TRUE(newYork->UnlockButton->activeSelf());
  EXPECT_TRUE(newYork->StarsRequiredContainer->activeSelf());
  EXPECT_EQ(newYork->StarsRequired->text, "20");
  const std::string athens = Row(pad, "Athens")->CityName->text;
  const std::string note =
      "Athens <color=#ffffff><size=50%>" +
      TrekvaleManager::GetTranslatedTerm(TravelPadLocationScript::kEarlyAccessOpensInTerm) + " ";
  // The time left depends on the clock, so the fixed part is compared as a prefix and the rest
  // only searched for the hour mark.
  EXPECT_EQ(athens.rfind(note, 0), 0u) << athens;
  EXPECT_NE(athens.find("h "), std::string::npos) << "hours and minutes left: " << athens;

  // Tabs switch once drawn; the rows keep their order.
  Click(pad->ClosedButton->gameObject());
  // No time runs between the tap and these checks, so the switch has to happen at once.
  EXPECT_TRUE(pad->ClosedLocations->activeSelf());
  EXPECT_FALSE(pad->OpenLocations->activeSelf());
  EXPECT_TRUE(pad->ClosedHeaderTexts->activeSelf());
  Click(pad->OpenButton->gameObject());
  EXPECT_TRUE(pad->OpenLocations->activeSelf());

  // What each destination offers, with the backend's waits and prices.
  struct Line {
    const char* city;
    // In each pair the departure text comes first and the price text second.
    std::string bus[2];
    std::string boat[2];
    std::string flight[2];
  };
  const std::string free = TrekvaleManager::GetTranslatedTerm(TravelPadBuyTicketScript::kFreeTerm);
  // A transport that is not on offer shows "N/A" for its departure but keeps its price: Lisbon's
  // boat has no departure and still reads 30. Mombasa stands last because its panel offers no way
  // out, so the loop could not close it and go on to another city.
  const Line lines[] = {
      {"Lisbon", {"00:00:30", "20"}, {"N/A", "30"}, {"00:01:30", "60"}},
      {"Kyoto", {"N/A", "60"}, {"N/A", "70"}, {"00:02:00", "120"}},
      {"Mombasa", {"N/A", "25"}, {"00:01:00", free}, {"N/A", "80"}},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.city);
    TravelPadBuyTicketScript* panel = Panel(pad, l.city);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->CityName->text, l.city);
    EXPECT_EQ(panel->BusDepartureTime->text, l.bus[0]);
    EXPECT_EQ(panel->BusPrice->text, l.bus[1]);
    EXPECT_EQ(panel->BoatDepartureTime->text, l.boat[0]);
    EXPECT_EQ(panel->BoatPrice->text, l.boat[1]);
    EXPECT_EQ(panel->FlightDepartureTime->text, l.flight[0]);
    EXPECT_EQ(panel->FlightPrice->text, l.flight[1]);
    // Whether a button shows follows from the departure text alone: any text but "N/A" means the
    // ticket can be bought.
    EXPECT_EQ(panel->BusBuyButton->activeSelf(), l.bus[0] != "N/A");
    EXPECT_EQ(panel->BoatBuyButton->activeSelf(), l.boat[0] != "N/A");
    EXPECT_EQ(panel->FlightBuyButton->activeSelf(), l.flight[0] != "N/A");
    // A transport that is not on offer is drawn at half strength rather than hidden.
    EXPECT_FLOAT_EQ(panel->BusAlpha->alpha, l.bus[0] != "N/A" ? 1.0f : 0.5f);
    EXPECT_FALSE(pad->Scroller->AllowScroll) << "the list is frozen under the panel";
    EXPECT_FLOAT_EQ(panel->CityNameAndTicket->alpha, 1) << "the name has faded in";
    // The intro ticket: only the free boat, a finger on it, no way out.
    const bool intro = std::string(l.city) == "Mombasa";
    EXPECT_EQ(panel->CloseButton->activeSelf(), !intro);
    EXPECT_EQ(panel->Finger->activeSelf(), intro);
    if (intro) {
      // Only the horizontal place is compared; it tells the boat's column from the other two.
      EXPECT_FLOAT_EQ(panel->Finger->transform()->position().x,
                      panel->BoatBuyButton->transform()->position().x);
    } else {
      // Closing hides the panel without destroying it, so the next round can fill it again, and it
      // gives the list its scrolling back.
      Click(panel->CloseButton.get());
      EXPECT_FALSE(panel->gameObject()->activeSelf());
      EXPECT_TRUE(pad->Scroller->AllowScroll);
    }
  }
}

// The drawn pad and its ticket panel fit a portrait screen: every row's
// buy and unlock button lies within its width, wholly on it where the
// list shows the row, and so do the tabs, the close buttons and the
// panel's three buy buttons.
TEST_F(TravelPadTest, EveryButtonOfTheDrawnPadAndItsPanelLiesOnTheScreen) {
  TravelPadScript* pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  RunFor(2);  // the pad and its rows have slid in
  // The box is in parts of the screen, 0 to 1 on each axis, and serves below as the window through
  // which rows can be seen.
  const std::optional<engine::Bounds2D> view =
      travel_test::ViewportBox(*pad->Scroller->gameObject());
  ASSERT_TRUE(view);
  // Each tab's rows slide in when the tab is first shown.
  int rowsInView = 0;
  size_t rows = 0;
  // The closed tab goes first, since the pad starts on the open one; that way both taps really
  // switch the tab.
  for (const bool open : {false, true}) {
    ToggleTab(pad, open);
    GameObject* tab = open ? pad->OpenLocations.get() : pad->ClosedLocations.get();
    for (TravelPadLocationScript* row : tab->GetComponentsInChildren<TravelPadLocationScript>()) {
      ++rows;
      // A row shows one of these buttons at a time, but both are measured, so a row whose state
      // changes still fits.
      for (GameObject* button : {row->BuyButton.get(), row->UnlockButton.get()}) {
        SCOPED_TRACE(row->gameObject()->name() + " " + button->name());
        const std::optional<engine::Bounds2D> box = travel_test::ViewportBox(*button);
        ASSERT_TRUE(box);
        EXPECT_GE(box->min.x, 0);
        EXPECT_LE(box->max.x, 1);
        // A button partly above or below the list belongs to a row that has to be scrolled to, so
        // it is not held to the screen's height. Its width was checked before this.
        if (box->min.y < view->min.y || box->max.y > view->max.y) continue;
        ++rowsInView;
        EXPECT_TRUE(travel_test::OnScreen(*button));
      }
    }
  }
  EXPECT_EQ(rows, 6u) << "both tabs drawn";
  // Six rows with two buttons each make 12. The count keeps the loop honest: without it, rows
  // skipped by the line above would go unnoticed.
  EXPECT_EQ(rowsInView, 12) << "the seed's rows all show in the list";
  GameObject* padClose = nullptr;
  // The close button is picked out by name among the pad's direct children.
  for (engine::Transform* t : pad->transform()->children())
    if (t->gameObject()->name() == "CloseButton") padClose = t->gameObject();
  ASSERT_NE(padClose, nullptr);
  for (GameObject* o : {pad->OpenButton->gameObject(), pad->ClosedButton->gameObject(), padClose}) {
    SCOPED_TRACE(o->name());
    EXPECT_TRUE(travel_test::OnScreen(*o));
  }

  // Opened after the pad's own buttons are measured. Lisbon has no boat on offer, but the place of
  // its boat button is checked too.
  TravelPadBuyTicketScript* panel = Panel(pad, "Lisbon");
  ASSERT_NE(panel, nullptr);
  for (GameObject* o : {panel->BusBuyButton.get(), panel->BoatBuyButton.get(),
                        panel->FlightBuyButton.get(), panel->CloseButton.get()}) {
    SCOPED_TRACE(o->name());
    EXPECT_TRUE(travel_test::OnScreen(*o));
  }
}

TEST_F(TravelPadTest, ATapOnATabBeforeTheRowsAreDrawnIsIgnored) {
  // OpenPad would wait for the rows, and this test needs the moment before they are there.
  PopupsManager::Instance()->ShowPopup(TravelPadScript::kPopupName, false, false, false, false,
                                       true, false);
  ASSERT_TRUE(RunUntil([] { return Pad() != nullptr; }, kLimit));
  TravelPadScript* pad = Pad();
  // If the rows were already drawn, the tap below would be a normal switch and the test would
  // prove nothing.
  ASSERT_TRUE(pad->loading);
  // Asks for the closed tab. Once loading ends the open tab still shows, so the request was
  // dropped and not kept for later.
  pad->ToggleOpen(false);
  ASSERT_TRUE(RunUntil([] { return Pad() && !Pad()->loading; }, kLimit));
  EXPECT_TRUE(pad->OpenLocations->activeSelf());
  EXPECT_FALSE(pad->ClosedLocations->activeSelf());
}

// Bought on the pad: the pad closes, the HUD shows the ticket with the
// server's wait, and the coins are what the server charged.
TEST_F(TravelPadTest, ABusTicketBoughtOnThePadShowsOnTheHudAtTheServersPrice) {
  TravelPadScript* pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  // A Ref turns false once its object is destroyed; the plain pointer to the pad would be left
  // dangling after the purchase.
  engine::Ref<GameObject> padObject(pad->gameObject());
  TravelPadBuyTicketScript* panel = Panel(pad, "Lisbon");
  Click(panel->BusBuyButton.get());
  // Sent before any time runs, so the first purchase is still under way and a second post would
  // show in the count below.
  Click(panel->BusBuyButton.get());
  Settle();
  Settle();
  EXPECT_FALSE(padObject) << "the pad closes";
  EXPECT_EQ(TimesPosted(kPurchase), 1) << "a second tap while buying is ignored";
  const auto call = Calls(kPurchase).at(0);
  EXPECT_EQ(call.Field("c"), "6");
  EXPECT_EQ(call.Field("d"), "1");
  EXPECT_EQ(call.Field("t"), "4");
  // The 30 seconds the panel shows as 00:00:30.
  EXPECT_EQ(call.Field("dtl"), "30");
  EXPECT_EQ(call.Field("it"), "0");

  TravelTicketsManager* tickets = TravelTicketsManager::Instance();
  // Stops the test when no ticket is held, because the next lines read the optional's value.
  ASSERT_TRUE(tickets->ActiveTravelWay.has_value());
  EXPECT_EQ(tickets->ActiveTravelWay->DestinationId, 1);
  EXPECT_EQ(tickets->ActiveTravelWay->TransportationType, TransportationTypes::BUS);
  // The HUD keeps a ticket of its own, so it is checked apart from the manager's.
  DepartureTicket* hud = DepartureTicket::Instance();
  ASSERT_TRUE(hud->TravelWay.has_value());
  EXPECT_EQ(hud->DestinationText->text, "Lisbon, PT");
  // The bus costs 20, so 1000 becomes 980. Both sides are checked, since the client has its own
  // count.
  EXPECT_EQ(ServerCoins(), 980);
  EXPECT_EQ(CurrencyManager::Coins(), 980) << "the coins come from the server";
  EXPECT_EQ(engine::PlayerPrefs::GetInt(TravelPadBuyTicketScript::kBoughtTicketPref, 0), 1);
  const auto reminders = Reminders();
  // One purchase sets one reminder, due when the bus leaves, 30 seconds on. The tolerance of 3
  // covers the time that passes while the calls settle.
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_NEAR(static_cast<double>(reminders[0].notification.fireTime),
              world().clock().LocalUnixNow() + 30, 3);
}

// The pad's reply names the price; the server charges its own, whatever the
// client sends.
TEST_F(TravelPadTest, TheServerChargesItsOwnPriceWhateverThePadShowed) {
  // Replaces the reply of the pad's script alone: price 5 and no wait, where the backend has 20
  // and 30 seconds. The purchase still reaches the server.
  Answer(TravelPadScript::kPadScript,
         R"({"success": true, "code": 0, "data": {"current_location": {"user_stars": 0,
             "current_location_has_docks": "1", "current_location_is_island": "0",
             "current_location_travel_continent_id": "1"},
             "locations": [{"id": 1, "name": "Lisbon", "travel_continent_id": 1,
             "bus_price": 5, "bus_wait": 0, "visited": "1"}]}})");
  TravelPadScript* pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  TravelPadBuyTicketScript* panel = Panel(pad, "Lisbon");
  EXPECT_EQ(panel->BusPrice->text, "5");
  EXPECT_EQ(panel->BusDepartureTime->text, "Boarding!");
  Click(panel->BusBuyButton.get());
  Settle();
  Settle();
  // 1000 less the server's 20; had the shown price of 5 been charged, 995 would be left.
  EXPECT_EQ(ServerCoins(), 980);
  EXPECT_EQ(CurrencyManager::Coins(), 980);
  ASSERT_TRUE(TravelTicketsManager::Instance()->ActiveTravelWay.has_value());
  EXPECT_FALSE(TravelTicketsManager::Instance()->ActiveTravelWay->IsReady())
      << "the server's wait of 30 s, not the pad's";
}

TEST_F(TravelPadTest, TheIntroTicketIsFreeOnce) {
  TravelPadScript* pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  TravelPadBuyTicketScript* panel = Panel(pad, "Mombasa");
  Click(panel->BoatBuyButton.get());
  Settle();
  Settle();
  EXPECT_EQ(ServerCoins(), 1000);
  EXPECT_EQ(CurrencyManager::Coins(), 1000);
  ASSERT_TRUE(TravelTicketsManager::Instance()->ActiveTravelWay.has_value());
  // The free boat still gives a real ticket, held like a bought one; 3 is Mombasa's id.
  EXPECT_EQ(TravelTicketsManager::Instance()->ActiveTravelWay->DestinationId, 3);

  // Used: the next pad sells the boat to Mombasa at its price.
  server().Db().Execute("UPDATE travel_tickets SET used_at = ? WHERE account_id = ?",
                        {kNoon, account_});
  // A new pad is needed, because the first one closed with the purchase and its rows came from a
  // reply made before the ticket was used. The old pad and panel pointers must not be used from
  // here on.
  pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  EXPECT_FALSE(Row(pad, "Mombasa")->Location.IntroTicket);
  EXPECT_TRUE(pad->Scroller->enabled()) << "the list scrolls without the intro ticket";
  panel = Panel(pad, "Mombasa");
  // The offer is gone, so the boat shows 30 where it was free before, and the close button is
  // back.
  EXPECT_EQ(panel->BoatPrice->text, "30");
  EXPECT_TRUE(panel->CloseButton->activeSelf());
  Click(panel->BoatBuyButton.get());
  Settle();
  Settle();
  // 1000 less 30; the first trip took nothing.
  EXPECT_EQ(ServerCoins(), 970);
  EXPECT_EQ(CurrencyManager::Coins(), 970);
}

// Short of coins on the server though not here: the popup names what the
// server's count lacks, and the pad closes.
TEST_F(TravelPadTest, ShortOfCoinsOnTheServerShowsWhatHeLacks) {
  TravelPadScript* pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  engine::Ref<GameObject> padObject(pad->gameObject());
  // Has to come without reading the totals again. With 15 on the client too, the purchase would be
  // stopped before the server is asked.
  SetCoins(15);  // the client still shows 1000
  TravelPadBuyTicketScript* panel = Panel(pad, "Lisbon");
  Click(panel->BusBuyButton.get());
  Settle();
  Settle();
  EXPECT_FALSE(padObject);
  EXPECT_FALSE(TravelTicketsManager::Instance()->ActiveTravelWay.has_value());
  // The client's 1000 has given way to the server's count, although nothing was bought.
  EXPECT_EQ(CurrencyManager::Coins(), 15);
  ASSERT_TRUE(RunUntil([] { return GameObject::Find(CurrencyWallet::kNotEnoughCoinsPopup); }, 5));
  auto* popup = engine::FindObjectOfType<NotEnoughPopup>();
  ASSERT_NE(popup, nullptr);
  // The bus costs 20 and the server counts 15, so 5 are missing.
  EXPECT_NE(popup->Amount->text.find('5'), std::string::npos) << popup->Amount->text;
  // A minus sign would mean that the price was taken from the coins and not the other way round.
  EXPECT_EQ(popup->Amount->text.find("-"), std::string::npos) << popup->Amount->text;
}

// Too few coins here: nothing is posted and the panel stays.
TEST_F(TravelPadTest, TooFewCoinsHereOpenTheSharedPopupAndPostNothing) {
  SetCoins(10);
  // Lets the client know of the 10 coins, so its own check against the price of 20 can stop the
  // purchase.
  ReadTotals();
  TravelPadScript* pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  TravelPadBuyTicketScript* panel = Panel(pad, "Lisbon");
  Click(panel->BusBuyButton.get());
  Settle();
  EXPECT_FALSE(Posted(kPurchase));
  // The pad is not closed in this case, so the panel pointer is still good to read.
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(RunUntil([] { return GameObject::Find(CurrencyWallet::kNotEnoughCoinsPopup); }, 5));
}

// He holds a ticket the client did not know of: the pad closes and the HUD
// shows the one he holds.
TEST_F(TravelPadTest, AHeldTicketClosesThePadAndShowsOnTheHud) {
  // The ticket goes straight into the table after the city was entered, so the client learns of it
  // only from the answer to the purchase.
  server().Db().Execute(
      "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
      "purchase_coins, intro, purchased_at, departs_at) VALUES (?, 6, 2, 1, 120, 0, ?, ?)",
      {account_, kNoon, kNoon + 600});
  TravelPadScript* pad = OpenPad();
  ASSERT_NE(pad, nullptr);
  engine::Ref<GameObject> padObject(pad->gameObject());
  TravelPadBuyTicketScript* panel = Panel(pad, "Lisbon");
  Click(panel->BusBuyButton.get());
  Settle();
  Settle();
  EXPECT_FALSE(padObject);
  ASSERT_TRUE(DepartureTicket::Instance()->TravelWay.has_value());
  // City 2 comes from the row written above; Lisbon, the city he tapped, would be 1.
  EXPECT_EQ(DepartureTicket::Instance()->TravelWay->DestinationId, 2);
  // Nothing is charged for the refused ticket, yet the preference below is set, just as after a
  // purchase.
  EXPECT_EQ(ServerCoins(), 1000);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(TravelPadBuyTicketScript::kBoughtTicketPref, 0), 1);
}

// A purchase answered without a usable ticket id is asked once more, then
// told; nothing is reported spent, no reminder is set, no crash.
TEST_F(TravelPadTest, APurchaseReplyWithoutANumericTicketIdIsToldAndBuysNothing) {
  // No id, an id that is text, one that is null and one that is zero. All of them claim success,
  // so the id alone decides that nothing was bought.
  const char* replies[] = {
      R"({"success": true, "code": 0})",
      R"({"success": true, "code": 0, "ticket_id": "x"})",
      R"({"success": true, "code": 0, "ticket_id": null})",
      R"({"success": true, "code": 0, "ticket_id": 0})",
  };
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    // Calls and log lines from the round before would otherwise answer for this one.
    server().ClearReceived();
    world().log().Clear();
    Answer(kPurchase, reply);
    TravelPadScript* pad = OpenPad();
    ASSERT_NE(pad, nullptr);
    engine::Ref<GameObject> padObject(pad->gameObject());
    TravelPadBuyTicketScript* panel = Panel(pad, "Lisbon");
    Click(panel->BusBuyButton.get());
    Settle();
    Settle();
    EXPECT_FALSE(padObject);
    EXPECT_FALSE(Posted(TravelTicketsManager::kTicketScript)) << "no spend is reported";
    EXPECT_TRUE(Reminders().empty());
    // Buying is not tied to a pad. If it stayed set, the tap of the next round would be ignored as
    // a second one.
    EXPECT_FALSE(TravelTicketsManager::Buying());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TravelPadBuyTicketScript::kBoughtTicketPref, 0), 0);
    // One matching line is enough; the wording around the script's name is left open.
    bool named = false;
    for (const std::string& line : world().log().Texts(engine::LogLevel::Error))
      named |= line.find(kPurchase) != std::string::npos;
    EXPECT_TRUE(named) << "a log line names the script";
    // Removes the message before the next round opens a new pad; the second that follows gives the
    // removal time to happen.
    if (SimplePopupHandler* popup = SimplePopupHandler::SimplePopupInstance())
      engine::Destroy(popup->gameObject());
    RunFor(1);
  }
}

TEST_F(TravelPadTest, APadThatCannotLoadClosesItself) {
  struct Case {
    const char* what;
    const char* reply;
    // Whether an error line naming the pad's script is expected in the log.
    bool told;
  };
  // The first two replies do not report success, and the pad closes without a log line. The last
  // two report success with data that cannot be read as a pad, and that is logged.
  const Case cases[] = {
      {"a refusal", R"({"success": false, "code": 24})", false},
      {"no success", R"({"code": 0, "data": {}})", false},
      {"no current location", R"({"success": true, "code": 0, "data": {"locations": []}})", true},
      {"locations that are no list",
       R"({"success": true, "code": 0, "data": {"current_location": {}, "locations": {}}})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world().log().Clear();
    Answer(TravelPadScript::kPadScript, c.reply);
    // OpenPad would wait here until its limit for rows that never come.
    PopupsManager::Instance()->ShowPopup(TravelPadScript::kPopupName, false, false, false, false,
                                         true, false);
    // Gives the pad time to send its request. Settle alone could find nothing pending before the
    // call was made and return too early.
    RunFor(1);
    Settle();
    EXPECT_EQ(Pad(), nullptr);
    EXPECT_EQ(Logged(engine::LogLevel::Error, TravelPadScript::kPadScript), c.told);
    if (SimplePopupHandler* popup = SimplePopupHandler::SimplePopupInstance())
      engine::Destroy(popup->gameObject());
    RunFor(1);
  }
}

}  // namespace
