// A ticket bought in Rome on the loopback backend, waited for on the HUD
// or skipped for tickets, up to the trip entry: what the purchase trusts
// of a reply, the HUD ticket's countdown and reminder, and the departure
// and skip-the-wait popups, also when the backend answers badly.
#include <gtest/gtest.h>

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
#include "engine/World.h"
#include "game/city/CityMenuItem.h"
#include "game/city/CityScene.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/DeparturePurchasePrioScript.h"
#include "game/travel/DepartureReadyPopupScript.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/BaseButton.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/PopupsManager.h"
#include "platform/LocalNotificationsStandIn.h"

using namespace game;
using engine::GameObject;
using testing_support::CityArrival;
using testing_support::kNoon;

namespace {

// Limit in seconds for waits on loads and replies. It is shorter than the bus ticket's wait of 30
// s, so the test that sits that wait out passes its own limit of 40.
constexpr double kLimit = 15;
constexpr int64_t kLisbon = 1;  // by bus from Rome: 20 coins, a wait of 30 s
constexpr int64_t kKyoto = 2;   // by air only: 120 coins, a wait of 120 s
constexpr const char* kPurchase = TravelTicketsManager::kPurchaseScript;

// Each test starts with a logged-in player in the city at noon, holding 1000 coins and no ticket.
// Buying alone is not taken to update the HUD: a test calls Buy, then RefreshTickets, and only
// then reads DepartureTicket.
class DepartureTest : public testing_support::CityEntry<testing_support::GameTest> {
 protected:
  // The order matters. The clock is set before the backend is tied to it, and the player exists
  // before SetWallet, which finds the account through uid_. The received calls are cleared last,
  // so the counts in the tests leave out whatever entering the city posted.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(LoadSeededTexts());
    world().clock().Set(kNoon);
    KeepBackendOnWorldClock();
    uid_ = GiveLoggedInPlayer(kNoon - 20 * 86400, 40);
    SetWallet("wallets", "coins", 1000);
    TrekvaleManager::SetNotificationSetting(1);
    EnterCity(CityArrival::FromStartScreen);
    ASSERT_NE(TravelTicketsManager::Instance(), nullptr);
    ASSERT_NE(DepartureTicket::Instance(), nullptr);
    server().ClearReceived();
  }

  // Sets the balance rather than adding to it: 0 followed by 5 leaves 5, whether or not the
  // account already had a row. Table and column are pasted into the statement because names cannot
  // be bound as parameters, so pass literals only. A uid without a device selects no row and
  // writes nothing.
  void SetWallet(const char* table, const char* column, int64_t amount) {
    server().Db().Execute(std::string("INSERT INTO ") + table + " (account_id, " + column +
                              ") SELECT account_id, ? FROM devices WHERE uid = ? "
                              "ON CONFLICT(account_id) DO UPDATE SET " +
                              column + " = excluded." + column,
                          {amount, std::stoll(uid_)});
  }

  // The defaults mean that no answer has come yet. A reported failure differs from them by called
  // being true and by a ticketId of -1 instead of 0.
  struct Bought {
    bool called = false;
    bool success = false;
    int code = 0;
    int64_t ticketId = 0;
    int calls = 0;
  };

  // Buys an offer and waits for its answer; the offer's own price and wait
  // are deliberately not the server's.
  Bought Buy(int64_t destination, TransportationTypes type, bool settle = true) {
    // Held on the heap and shared with the callback, which may run after Buy has returned, for
    // instance with settle false. The caller gets a copy, so an answer that comes later does not
    // show in it.
    auto result = std::make_shared<Bought>();
    // Price 1 and wait 5 stand against the server's 20 coins and 30 s for Lisbon, so a value taken
    // from the offer shows up at once. The name stays Lisbon for a Kyoto ticket too, which is why
    // the popup text "Kyoto, JP" must come from elsewhere.
    TravelWay offer(type, destination, "Lisbon", "Portugal", 1, 1, 0, 5);
    TravelTicketsManager::Buy(offer, [result](bool success, int code, int64_t id) {
      *result = Bought{true, success, code, id, result->calls + 1};
    });
    if (settle) Settle();
    return *result;
  }
  // Waits until no call is pending, then half a second more for whatever the last reply sets off.
  // A failed assertion leaves only this helper; the calling test goes on.
  void Settle() {
    ASSERT_TRUE(RunUntil([] { return WwwManager::PendingCalls().empty(); }, kLimit));
    RunFor(0.5);
  }
  void RefreshTickets() {
    TravelTicketsManager::Instance()->Refresh();
    Settle();
  }

  // Lists only bus and flight reminders, the two kinds of ticket bought here; other scheduled
  // notifications are left out. Searching backwards from position 0 can match only at the very
  // start, so the rfind calls are prefix tests.
  static std::vector<platform::ScheduledNotification> Reminders() {
    std::vector<platform::ScheduledNotification> out;
    for (const auto& n : platform::LocalNotificationsStandIn::Current().Scheduled())
      // A ticket's reminder starts with its transport's sign: bus or flight.
      if (n.notification.text.rfind("\xF0\x9F\x9A\x8C ", 0) == 0 ||
          n.notification.text.rfind("\xF0\x9F\x9B\xAB ", 0) == 0)
        out.push_back(n);
    return out;
  }
  // Hours, minutes and seconds, in that order, as the shown text, so the padding to "00" is
  // compared as well.
  static std::vector<std::string> Countdown() {
    DepartureTicketCountdownScript* c = DepartureTicket::Instance()->Countdown.get();
    return {c->CountDownHoursText->text, c->CountDownMinutesText->text,
            c->CountDownSecondsText->text};
  }
  static GameObject* Popup(const char* name) { return GameObject::Find(name); }
  // Sends the click straight to the object, past the screen and anything lying over it. Whether a
  // real tap would get there is the matter of the layout test below. On null the assertion returns
  // before the pointer is used.
  static void Click(GameObject* o) {
    ASSERT_NE(o, nullptr);
    o->SendMessage("Clicked");
  }
  // Looks through inactive objects as well, so a hidden button is found too; the first match by
  // name wins.
  static GameObject* Child(GameObject* root, const char* name) {
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  int64_t Now() { return world().clock().LocalUnixNow(); }

  std::string uid_;
};

// One ticket followed from purchase to trip; each stage builds on the state the one before it
// left, so the steps cannot be reordered.
TEST_F(DepartureTest, ABoughtTicketCountsDownOnTheHudThenDepartsOnceFromTheDeparturePopup) {
  const Bought bought = Buy(kLisbon, TransportationTypes::BUS);
  ASSERT_TRUE(bought.success);
  EXPECT_EQ(bought.code, 0);
  EXPECT_GT(bought.ticketId, 0);
  // The reminder keeps the server's wait, not the offer's.
  auto reminders = Reminders();
  ASSERT_EQ(reminders.size(), 1u);
  // Now() is read after Buy has settled, at least half a second past the purchase, hence the
  // tolerance of 2 s. The offer's wait of 5 s would miss by about 25.
  EXPECT_NEAR(static_cast<double>(reminders[0].notification.fireTime), Now() + 30, 2);
  EXPECT_EQ(reminders[0].notification.text.rfind("\xF0\x9F\x9A\x8C ", 0), 0u) << "the bus sign";

  RefreshTickets();
  DepartureTicket* hud = DepartureTicket::Instance();
  ASSERT_TRUE(hud->TravelWay.has_value());
  EXPECT_EQ(hud->TravelWay->TicketId, bought.ticketId);
  EXPECT_EQ(hud->DestinationText->text, "Lisbon, PT");
  EXPECT_TRUE(hud->GetComponent<CityHUDElement>()->IsVisible);
  // A bus ticket lights slot 3; slot 0 is checked as well, so that lighting every sprite would not
  // pass.
  EXPECT_TRUE(hud->ticketSprites[3]->activeSelf());
  EXPECT_FALSE(hud->ticketSprites[0]->activeSelf());
  EXPECT_TRUE(hud->vipSprite->activeSelf());
  EXPECT_FALSE(hud->Ready->activeSelf());
  const std::vector<std::string> start = Countdown();
  EXPECT_EQ(start[0], "00");
  EXPECT_EQ(start[1], "00");
  RunFor(10);
  const std::vector<std::string> later = Countdown();
  EXPECT_EQ(later[0], "00");
  // Starting from 29, ten seconds later the text should read 19. The texts hold whole seconds, so
  // either reading can be cut by a fraction, which the 1.5 allows for.
  EXPECT_NEAR(std::stoi(later[2]), std::stoi(start[2]) - 10, 1.5) << "on the virtual clock";

  // The wait runs out: the backend is asked again and the ticket shines.
  server().ClearReceived();
  // About 20 s of the wait are left here, well within 40. The calls were cleared just before, so
  // the one ticket query counted next is the one made when the countdown ends.
  ASSERT_TRUE(RunUntil([&] { return hud->Ready->activeSelf(); }, 40));
  EXPECT_EQ(TimesPosted(TravelTicketsManager::kTicketsScript), 1);
  EXPECT_EQ(Countdown(), (std::vector<std::string>{"00", "00", "00"}));
  EXPECT_FALSE(hud->Countdown->gameObject()->activeSelf());
  EXPECT_FALSE(hud->vipSprite->activeSelf());
  EXPECT_TRUE(hud->TravelButton->useShine);
  EXPECT_TRUE(Reminders().empty()) << "a ready ticket keeps no reminder";
  // Three more seconds at zero: a countdown that asked again on each frame would push the count
  // past 1.
  RunFor(3);
  EXPECT_EQ(TimesPosted(TravelTicketsManager::kTicketsScript), 1) << "it hands over once";

  Click(Child(hud->gameObject(), DepartureTicket::kTravelButtonObject));
  ASSERT_TRUE(RunUntil(
      [] {
        // The popup object can exist before its ticket has loaded. Its Content turns active only
        // afterwards, so that is what is waited for.
        GameObject* p = Popup(DepartureReadyPopupScript::kPopupName);
        auto* s = p ? p->GetComponent<DepartureReadyPopupScript>() : nullptr;
        return s && s->Content->activeSelf();
      },
      kLimit));
  auto* popup =
      Popup(DepartureReadyPopupScript::kPopupName)->GetComponent<DepartureReadyPopupScript>();
  EXPECT_EQ(Calls(DepartureReadyPopupScript::kTicketScript).back().Field("t"),
            std::to_string(bought.ticketId));
  EXPECT_EQ(popup->DescriptionText->text, "Your ticket to Lisbon, PT is ready. Have a good trip!");
  GameObject* go = Child(popup->gameObject(), DepartureReadyPopupScript::kTravelNowObject);
  Click(go);
  Click(go);
  ASSERT_TRUE(GlobeScript::RequestedTrip().has_value());
  const GlobeScript::Trip trip = *GlobeScript::RequestedTrip();
  EXPECT_EQ(trip.userTicketId, bought.ticketId);
  EXPECT_EQ(trip.originId, 6);
  EXPECT_EQ(trip.destinationId, kLisbon);
  EXPECT_EQ(trip.transportationType, TransportationTypes::BUS);
  EXPECT_EQ(trip.coinsPrice, 20) << "what the server charged";
  // The wait was sat out, so no tickets were spent; a skipped wait carries its ticket price here
  // instead.
  EXPECT_EQ(trip.ticketsPrice, -1);
  // RequestedTrip holds a single trip, so a second one would overwrite the first unseen. Counting
  // the log lines for this destination makes it visible.
  const std::string tripLine = GlobeScript::kTripLog + std::to_string(kLisbon);
  int trips = 0;
  for (const std::string& line : world().log().Texts(engine::LogLevel::Info))
    trips += line.find(tripLine) != std::string::npos;
  EXPECT_EQ(trips, 1) << "a second tap starts no second trip";
}

// The shown HUD ticket lies wholly on the screen and clear of every other
// button of the HUD and the city menu, each where it shows when shown, so a
// tap on the ticket reaches the ticket and nothing else.
TEST_F(DepartureTest, TheShownHudTicketLiesOnTheScreenClearOfTheOtherHudButtons) {
  ASSERT_TRUE(Buy(kLisbon, TransportationTypes::BUS).success);
  RefreshTickets();
  GameObject* hud = GameObject::Find(CityScene::kHudObject);
  GameObject* menu = GameObject::Find(CityMenuItem::kMenuObject);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(menu, nullptr);
  // Everything out at once, the sliding buttons at their shown places.
  for (CityHUDElement* element : hud->GetComponentsInChildren<CityHUDElement>(true)) {
    // Activated before measuring, because the collider search further down does not ask for
    // inactive objects. The test runs no frames after this, so no element gets time to slide away
    // again.
    element->gameObject()->SetActive(true);
    element->transform()->set_localPosition(element->VisiblePosition);
  }
  for (engine::Transform* item : menu->transform()->children()) item->gameObject()->SetActive(true);
  GameObject* ticketRoot = DepartureTicket::Instance()->gameObject();
  GameObject* ticket = DepartureTicket::Instance()->TravelButton->gameObject();
  ASSERT_TRUE(ticket->activeInHierarchy());
  EXPECT_TRUE(travel_test::OnScreen(*ticket));
  const std::optional<engine::Bounds2D> own = travel_test::ViewportBox(*ticket);
  ASSERT_TRUE(own);
  int others = 0;
  for (GameObject* root : {hud, menu})
    for (engine::Collider2D* c : root->GetComponentsInChildren<engine::Collider2D>()) {
      GameObject* o = c->gameObject();
      // The ticket's own colliders would overlap the ticket itself.
      if (o->transform()->IsChildOf(ticketRoot->transform())) continue;
      const std::optional<engine::Bounds2D> box = travel_test::ViewportBox(*o);
      // Objects without a box to measure are not counted, so others holds only the buttons really
      // compared.
      if (!box) continue;
      ++others;
      EXPECT_FALSE(own->Overlaps(*box)) << "the ticket lies over " << o->name();
    }
  // Without this the test would pass with nothing to compare, for example if the search found no
  // colliders.
  EXPECT_GT(others, 8) << "the HUD's and the menu's buttons were measured";
}

// The same popup is used twice: first with 0 tickets, where it must survive the refusal, then with
// 5, where the purchase goes through.
TEST_F(DepartureTest, AWaitingTicketSkipsItsWaitForTheServersPriceOnceAndRetriesWhenShort) {
  SetWallet("ticket_wallets", "tickets", 0);
  const Bought bought = Buy(kKyoto, TransportationTypes::FLIGHT);
  ASSERT_TRUE(bought.success);
  RefreshTickets();
  DepartureTicket* hud = DepartureTicket::Instance();
  Click(Child(hud->gameObject(), DepartureTicket::kTravelButtonObject));
  // Gives the popup once its content shows and null until then, so it serves both as the condition
  // to wait on and as the way to fetch the popup.
  auto loaded = [] {
    GameObject* p = Popup(DeparturePurchasePrioScript::kPopupName);
    auto* s = p ? p->GetComponent<DeparturePurchasePrioScript>() : nullptr;
    return s && s->Content->activeSelf() ? s : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return loaded() != nullptr; }, kLimit));
  DeparturePurchasePrioScript* popup = loaded();
  EXPECT_FLOAT_EQ(popup->transform()->localScale().x, DeparturePurchasePrioScript::kCityViewScale);
  // The scale above shows that the popup was opened from the city view; the flag must be down
  // again so that the next opening does not inherit it.
  EXPECT_FALSE(DeparturePurchasePrioScript::OpenFromCityView());
  // 120 s or a little less left: two spans of 60 s.
  EXPECT_EQ(popup->ticketsPrice, 2);
  EXPECT_EQ(popup->TicketsPriceText->text, "2");
  EXPECT_EQ(popup->DescriptionText->text,
            "Skip the wait for your trip to Kyoto, JP for 2 tickets?");

  // Short of tickets: the shared popup, and the button works again.
  GameObject* buy = Child(popup->gameObject(), DeparturePurchasePrioScript::kBuyObject);
  RunFor(1);  // past the stack's block on opening
  Click(buy);
  Settle();
  EXPECT_FALSE(popup->purchasing);
  EXPECT_TRUE(RunUntil([] { return Popup(CurrencyWallet::kNotEnoughTicketsPopup) != nullptr; }, 5));
  EXPECT_FALSE(GlobeScript::RequestedTrip().has_value());

  SetWallet("ticket_wallets", "tickets", 5);
  // Drops the refused purchase from the count, so the 1 expected below covers the two taps that
  // follow. No frame runs between those taps, so the second comes while the first is still
  // unanswered.
  server().ClearReceived();
  Click(buy);
  Click(buy);
  Settle();
  EXPECT_EQ(TimesPosted(DeparturePurchasePrioScript::kPurchaseScript), 1) << "one purchase a tap";
  ASSERT_TRUE(GlobeScript::RequestedTrip().has_value());
  EXPECT_EQ(GlobeScript::RequestedTrip()->ticketsPrice, 2);
  EXPECT_EQ(GlobeScript::RequestedTrip()->coinsPrice, 120) << "what the server charged";
  EXPECT_EQ(GlobeScript::RequestedTrip()->destinationId, kKyoto);
  EXPECT_EQ(GlobeScript::RequestedTrip()->transportationType, TransportationTypes::FLIGHT);
  EXPECT_TRUE(Reminders().empty()) << "the trip drops the reminder";
}

// Only a plain yes with a numeric ticket id is a purchase: anything else
// reports no spend, schedules no reminder and hands the caller failure.
TEST_F(DepartureTest, APurchaseIsOnlyASuccessWithCodeZeroAndANumericTicketId) {
  // The code is what the caller must be handed, which need not be the one in the reply;
  // errorLogged says whether the bad purchase line is expected.
  struct Case {
    const char* what;
    const char* reply;
    int code;
    bool errorLogged;
  };
  // Readable refusals pass their code on, 2 or 1, even beside a success of true. Everything
  // unreadable becomes -1, but only a full yes with an unusable ticket id is logged as an error.
  const Case cases[] = {
      {"short of coins", R"({"success": false, "code": 2})", 2, false},
      {"refused with success true", R"({"success": true, "code": 1, "ticket_id": 5})", 1, false},
      {"no ticket id", R"({"success": true, "code": 0})", -1, true},
      {"a ticket id that is no number", R"({"success": true, "code": 0, "ticket_id": "x"})", -1,
       true},
      {"a code that is no number", R"({"success": true, "code": "?", "ticket_id": 5})", -1, false},
      {"no success", R"({"code": 0, "ticket_id": 5})", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Calls and log are emptied for each case, since the checks below look at all that was
    // gathered and would otherwise see the previous case.
    server().ClearReceived();
    world().log().Clear();
    Answer(kPurchase, c.reply);
    const Bought bought = Buy(kLisbon, TransportationTypes::BUS);
    EXPECT_TRUE(bought.called);
    EXPECT_FALSE(bought.success);
    EXPECT_EQ(bought.code, c.code);
    EXPECT_EQ(bought.ticketId, -1);
    EXPECT_FALSE(Posted(TravelTicketsManager::kTicketScript)) << "no spend is reported";
    EXPECT_TRUE(Reminders().empty());
    EXPECT_EQ(Logged(engine::LogLevel::Error, TravelTicketsManager::kBadPurchaseLog),
              c.errorLogged);
    // A purchase still marked as running would make the next case's Buy be ignored, and its
    // callback would never run.
    EXPECT_FALSE(TravelTicketsManager::Buying());
  }
}

TEST_F(DepartureTest, ASecondBuyWhileOneRunsIsIgnored) {
  auto calls = std::make_shared<int>(0);
  TravelWay offer(TransportationTypes::BUS, kLisbon, "Lisbon", "Portugal", 20, 20, 0, 30);
  // Both go out before anything settles, so the second meets the first still running. Its callback
  // is dropped, not answered with a failure, which is why calls ends at 1.
  for (int i = 0; i < 2; ++i)
    TravelTicketsManager::Buy(offer, [calls](bool, int, int64_t) { ++*calls; });
  Settle();
  EXPECT_EQ(TimesPosted(kPurchase), 1);
  EXPECT_EQ(*calls, 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, TravelTicketsManager::kPurchaseRunningLog));
  // Once answered, the next purchase goes out (and is refused: one unused
  // ticket at a time).
  const Bought next = Buy(kLisbon, TransportationTypes::BUS);
  // Counted from the start of the test: the first purchase and this one.
  EXPECT_EQ(TimesPosted(kPurchase), 2);
  EXPECT_FALSE(next.success);
  EXPECT_EQ(next.code, 1);
}

// Any skip answer but 0 and 1 removes the popup rather than locking its
// button for good.
TEST_F(DepartureTest, ASkipAnswerTheGameDoesNotKnowRemovesThePopup) {
  // Kyoto's wait of 120 s outlasts the four rounds below, so the ticket is still waiting each time
  // the skip popup is opened.
  const Bought bought = Buy(kKyoto, TransportationTypes::FLIGHT);
  ASSERT_TRUE(bought.success);
  RefreshTickets();
  const char* replies[] = {
      R"({"success": true, "code": 5})",
      R"({"success": false, "code": -1})",
      R"({"success": true, "code": "x"})",
      R"({"code": 0})",
  };
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    DepartureTicket::Instance()->ShowPurchasePrio();
    ASSERT_TRUE(RunUntil(
        [] {
          GameObject* p = Popup(DeparturePurchasePrioScript::kPopupName);
          return p && p->GetComponent<DeparturePurchasePrioScript>()->Content->activeSelf();
        },
        kLimit));
    Answer(DeparturePurchasePrioScript::kPurchaseScript, reply);
    Click(Child(Popup(DeparturePurchasePrioScript::kPopupName),
                DeparturePurchasePrioScript::kBuyObject));
    Settle();
    EXPECT_EQ(Popup(DeparturePurchasePrioScript::kPopupName), nullptr);
    EXPECT_FALSE(GlobeScript::RequestedTrip().has_value());
    // Clears the stack and lets a second pass, so the next round's popup opens afresh.
    PopupsManager::Instance()->CloseAllPopups();
    RunFor(1);
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                     std::string(DeparturePurchasePrioScript::kUnknownCodeLog) + "5"));
}

// Both popups remove themselves when their ticket cannot be loaded; a bad
// ticket record is logged and leaves the held ticket.
TEST_F(DepartureTest, PopupsWithoutALoadableTicketRemoveThemselvesAndBadRecordsAreIgnored) {
  // An empty ticketId means the parameter is not handed over at all; an empty reply leaves the
  // backend to answer for itself.
  struct Case {
    const char* what;
    std::optional<std::string> ticketId;
    std::optional<std::string> reply;
  };
  const Case cases[] = {
      {"no ticket id", std::nullopt, std::nullopt},
      {"a ticket id that is no number", "12a", std::nullopt},
      {"not his ticket", "999", std::nullopt},
      {"no success", "1", R"({"code": 0, "data": {"id": 1, "travel_type_id": 4}})"},
      {"a refusal", "1", R"({"success": true, "code": 3, "data": {"id": 1}})"},
      {"no data", "1", R"({"success": true, "code": 0})"},
  };
  for (const char* name :
       {DepartureReadyPopupScript::kPopupName, DeparturePurchasePrioScript::kPopupName}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      // Parameters outlive a round. Without this, the second popup's case with no ticket id would
      // find the "1" left by the first popup's last case.
      ParameterPassing::ClearParameter(DepartureTicket::kTicketIdParameter);
      if (c.ticketId)
        ParameterPassing::PutParameter(DepartureTicket::kTicketIdParameter, *c.ticketId);
      if (c.reply) {
        Answer(DepartureReadyPopupScript::kTicketScript, *c.reply);
        Answer(DeparturePurchasePrioScript::kPriceScript, *c.reply);
      }
      PopupsManager::Instance()->ShowPopup(name);
      // Gives the popup time to open and post its request. Settle alone could return early, as
      // nothing would be pending yet.
      RunFor(2);
      Settle();
      EXPECT_EQ(Popup(name), nullptr);
      PopupsManager::Instance()->CloseAllPopups();
      RunFor(1);
    }
  }

  TravelTicketsManager* tickets = TravelTicketsManager::Instance();
  Answer(TravelTicketsManager::kTicketsScript,
         R"({"success": true, "code": 0, "data": {"id": "x", "travel_type_id": 4}})");
  bool called = false;
  // The callback must run even though the record is rejected, or a caller waiting for the refresh
  // would hang. No ticket was bought in this test, so the held one stays empty, in the manager and
  // on the HUD.
  tickets->Refresh(true, [&] { called = true; });
  Settle();
  EXPECT_TRUE(called);
  EXPECT_FALSE(tickets->ActiveTravelWay.has_value());
  EXPECT_FALSE(DepartureTicket::Instance()->TravelWay.has_value());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, TravelTicketsManager::kBadTicketLog));
}

}  // namespace
