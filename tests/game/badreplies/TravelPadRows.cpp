// The travel rows: the travel pad and its trips, buying a ticket on it,
// the held ticket's fetch, the departure and skip-the-wait popups and the
// skip itself. A spoiled load closes its screen and is told; a spoiled
// purchase is asked again with its request id and made once, or, spoiled
// on every try, told with nothing bought; the totals stay the server's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BadReplies.h"
#include "Clock.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/travel/DeparturePurchasePrioScript.h"
#include "game/travel/DepartureReadyPopupScript.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TravelPadBuyTicketScript.h"
#include "game/travel/TravelPadScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/travel/TripData.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using engine::GameObject;

namespace {

constexpr double kLimit = 30;
constexpr int64_t kRome = 6;
constexpr int64_t kLisbon = 1;  // by bus from Rome: 20 coins
constexpr int64_t kKyoto = 2;

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

// A registered player in Rome with coins and tickets the client has read.
void InRome(BadReplyTest& test) {
  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // as well.
  ASSERT_TRUE(test.RegisterInStartCity());
  // The backend and the test world are put at the same noon, the moment HeldTicket counts from.
  // The backend's clock returns a constant, so a departure 600 seconds after noon stays ten
  // minutes away for it however long the test runs.
  test.server().accounts().SetClock([] { return testing_support::kNoon; });
  test.world().clock().Set(testing_support::kNoon);
  ASSERT_NO_FATAL_FAILURE(test.Give(1000, 20, 20));
  Player::Data().currentCityId = kRome;
  TravelTicketsManager::Init(kRome);
}

// Counts the rows the backend has stored, so a purchase the client never heard about would still
// show.
int64_t Tickets(BadReplyTest& test) {
  const auto rows = test.server().Db().Query(
      "SELECT COUNT(*) AS n FROM travel_tickets WHERE account_id = ?", {test.account_});
  return rows.empty() ? 0 : rows[0]["n"].get<int64_t>();
}

// A ticket to Kyoto, ten minutes before departure: a skip costs 10 tickets.
int64_t HeldTicket(BadReplyTest& test) {
  // Written straight into the table, so nothing is charged: the 120 is only a value in the row,
  // and the player keeps the 1000 coins and 20 tickets that InRome gave.
  test.server().Db().Execute(
      "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
      "purchase_coins, intro, purchased_at, departs_at) VALUES (?, ?, ?, 1, 120, 0, ?, ?)",
      {test.account_, kRome, kKyoto, testing_support::kNoon, testing_support::kNoon + 600});
  // Taking the first row is enough only while the account holds one ticket. The drivers call this
  // once, right after InRome.
  return test.server()
      .Db()
      .Query("SELECT id FROM travel_tickets WHERE account_id = ?", {test.account_})
      .at(0)["id"]
      .get<int64_t>();
}

// The calls of the script from `from` on all carry one request id.
void ExpectOneRequestId(BadReplyTest& test, const std::string& script, size_t from) {
  // The caller takes the number of calls just before its purchase, which is then the index of the
  // purchase's first call. With 3 earlier calls, from is 3, calls[3] sets the expected id and
  // calls[4] onwards must match it. The ids of earlier purchases are left out of the comparison.
  const auto calls = test.Calls(script);
  ASSERT_GT(calls.size(), from);
  const auto rid = calls[from].Field(WwwManager::kRequestIdField);
  ASSERT_TRUE(rid.has_value());
  for (size_t i = from; i < calls.size(); ++i)
    EXPECT_EQ(calls[i].Field(WwwManager::kRequestIdField), rid) << "call " << i << " of " << script;
}

// Searches anew each time, because a pad whose load fails closes itself and a kept pointer would
// outlive it.
TravelPadScript* Pad() {
  GameObject* go = GameObject::Find(TravelPadScript::kPopupName);
  return go ? go->GetComponent<TravelPadScript>() : nullptr;
}

void OpenPad() {
  PopupsManager::Instance()->ShowPopup(TravelPadScript::kPopupName, false, false, false, false,
                                       true, false);
}

// For loads that are expected to succeed. A pad that has closed itself never meets the condition,
// so the wait then runs to its limit and gives null.
TravelPadScript* ReadyPad(BadReplyTest& test) {
  OpenPad();
  if (!test.RunUntil([] { return Pad() && !Pad()->loading; }, kLimit)) return nullptr;
  return Pad();
}

// Opens Lisbon's panel and taps its bus.
void BuyLisbonByBus(BadReplyTest& test, TravelPadScript* pad) {
  // The row is picked by destination id, so the order of the list does not matter.
  for (auto* row : pad->gameObject()->GetComponentsInChildren<TravelPadLocationScript>(true))
    if (row->Location.Id == kLisbon) row->Buy();
  // Gives the panel opened by Buy time to come up before its bus button gets the click.
  test.RunFor(0.5);
  pad->BuyTicketPopup->BusBuyButton->SendMessage("Clicked");
  test.Settle();
  test.Settle();
}

BAD_REPLY_DRIVER(TravelPadScript::kPadScript) {
  const char* script = TravelPadScript::kPadScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));

  // Spoiled: told, and the pad closes itself.
  test.Spoil(script, kind, std::nullopt);
  // Opened without ReadyPad, which would spend its whole limit waiting for a pad that is meant to
  // disappear.
  OpenPad();
  test.RunFor(1);
  test.Settle();
  test.Heal();
  EXPECT_EQ(Pad(), nullptr) << "the pad closes";
  test.ExpectToldAndClosed(script);
  test.RunFor(1);

  // The way on: the next pad lists the destinations.
  TravelPadScript* pad = ReadyPad(test);
  ASSERT_NE(pad, nullptr);
  EXPECT_FALSE(pad->OpenLocationObjects.empty());
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(TripData::kTripsScript) {
  const char* script = TripData::kTripsScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // The two optionals keep three results apart. An empty outer one means the callback never came;
  // an empty inner one means it came without trips; a filled inner one holds the list, which may
  // itself be empty. The spoiled fetch must give the second and the healed one the third.
  auto fetch = [&test]() -> std::optional<std::optional<std::vector<TripData>>> {
    std::optional<std::optional<std::vector<TripData>>> got;
    TripData::GetLocationTrips([&got](std::optional<std::vector<TripData>> trips) { got = trips; });
    if (!test.RunUntil([&got] { return got.has_value(); }, kLimit)) return std::nullopt;
    test.Settle();
    return got;
  };

  test.Spoil(script, kind, std::nullopt);
  const auto spoiled = fetch();
  test.Heal();
  ASSERT_TRUE(spoiled.has_value()) << "the caller hears back";
  EXPECT_FALSE(spoiled->has_value()) << "with no trips";
  test.ExpectToldAndClosed(script);

  const auto healed = fetch();
  // Both levels are checked here because the next line dereferences both.
  ASSERT_TRUE(healed.has_value() && healed->has_value());
  EXPECT_TRUE((*healed)->empty()) << "the seeded city has no trips";
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(TravelTicketsManager::kPurchaseScript) {
  const char* script = TravelTicketsManager::kPurchaseScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));

  // Spoiled on every try: told, the pad closes, nothing bought or paid.
  TravelPadScript* pad = ReadyPad(test);
  ASSERT_NE(pad, nullptr);
  // The purchase is expected to destroy the pad, after which the raw pointer may not be used. The
  // Ref can still be asked.
  engine::Ref<GameObject> padObject(pad->gameObject());
  test.Spoil(script, kind, std::nullopt);
  // Read right before the purchase, so that only its own tries are compared.
  size_t from = test.Calls(script).size();
  BuyLisbonByBus(test, pad);
  test.Heal();
  ExpectOneRequestId(test, script, from);
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(padObject) << "the pad closes";
  // The second half depends on this: it buys again through the same manager, which must no longer
  // count the failed purchase as under way.
  EXPECT_FALSE(TravelTicketsManager::Buying()) << "the next purchase may go";
  EXPECT_EQ(Tickets(test), 0);
  EXPECT_EQ(test.TimesPosted(TravelTicketsManager::kTicketScript), 0) << "no spend reported";
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().coins, 1000);
  test.RunFor(1);

  // Spoiled once: bought once with one request id, and no word.
  pad = ReadyPad(test);
  ASSERT_NE(pad, nullptr);
  // Only the first try is spoiled; the retry reaches the backend's real answer. The count is then
  // used up, so no Heal is needed here.
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  BuyLisbonByBus(test, pad);
  ExpectOneRequestId(test, script, from);
  EXPECT_EQ(ErrorPopup(), nullptr) << "a purchase that went through on its retry needs no word";
  // The first half left no ticket, so this one comes from the second purchase alone.
  EXPECT_EQ(Tickets(test), 1) << "bought once";
  ASSERT_TRUE(TravelTicketsManager::Instance()->ActiveTravelWay.has_value());
  EXPECT_EQ(TravelTicketsManager::Instance()->ActiveTravelWay->DestinationId, kLisbon);
  test.ExpectTotalsAsTheServers();
  // The bus costs 20 coins, and 1000 - 20 = 980. Had both tries been charged, 960 would be left.
  EXPECT_EQ(test.ServerTotals().coins, 980) << "paid once";
}

BAD_REPLY_DRIVER(TravelTicketsManager::kTicketsScript) {
  const char* script = TravelTicketsManager::kTicketsScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  // Added so that the server does have a ticket to report. Without it, the missing active ticket
  // after the spoiled refresh would say nothing about how the reply was handled.
  const int64_t id = HeldTicket(test);
  TravelTicketsManager* tickets = TravelTicketsManager::Instance();

  test.Spoil(script, kind, std::nullopt);
  tickets->Refresh();
  test.Settle();
  test.Heal();
  test.ExpectToldAndClosed(script);
  EXPECT_FALSE(tickets->ActiveTravelWay.has_value()) << "no ticket made of a bad reply";

  bool called = false;
  tickets->Refresh(true, [&called] { called = true; });
  test.Settle();
  // The callback must come as well as the ticket, since a caller waiting on Refresh has only that
  // to go by.
  EXPECT_TRUE(called);
  ASSERT_TRUE(tickets->ActiveTravelWay.has_value());
  EXPECT_EQ(tickets->ActiveTravelWay->TicketId, id);
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

// Both departure popups load the held ticket by its id.
void DriveTicketPopup(BadReplyTest& test, const BadReply& kind, const char* script,
                      const char* popupName) {
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  const int64_t id = HeldTicket(test);
  // The ticket id is passed as text and put in place before the popup is shown, and again for each
  // opening, so the second one does not depend on what the first left behind.
  auto open = [&] {
    ParameterPassing::PutParameter(DepartureTicket::kTicketIdParameter, std::to_string(id));
    PopupsManager::Instance()->ShowPopup(popupName);
    test.RunFor(1);
    test.Settle();
  };

  test.Spoil(script, kind, std::nullopt);
  open();
  test.Heal();
  EXPECT_EQ(GameObject::Find(popupName), nullptr) << "the popup removes itself";
  test.ExpectToldAndClosed(script);
  // A popup that took the bad reply for a ticket ready to leave could have asked for the trip.
  // None may be pending.
  EXPECT_FALSE(GlobeScript::RequestedTrip().has_value());
  PopupsManager::Instance()->CloseAllPopups();
  test.RunFor(1);

  open();
  GameObject* popup = GameObject::Find(popupName);
  ASSERT_NE(popup, nullptr);
  // The driver serves two popups, each with its own script component, so one of these is null.
  // Whichever is present must show its content, which proves that the ticket was loaded.
  auto* ready = popup->GetComponent<DepartureReadyPopupScript>();
  auto* prio = popup->GetComponent<DeparturePurchasePrioScript>();
  EXPECT_TRUE(ready ? ready->Content->activeSelf() : prio->Content->activeSelf());
  EXPECT_EQ(ErrorPopup(), nullptr);
  test.ExpectTotalsAsTheServers();
}

BAD_REPLY_DRIVER(DepartureReadyPopupScript::kTicketScript) {
  DriveTicketPopup(test, kind, DepartureReadyPopupScript::kTicketScript,
                   DepartureReadyPopupScript::kPopupName);
}

BAD_REPLY_DRIVER(DeparturePurchasePrioScript::kPriceScript) {
  DriveTicketPopup(test, kind, DeparturePurchasePrioScript::kPriceScript,
                   DeparturePurchasePrioScript::kPopupName);
}

BAD_REPLY_DRIVER(DeparturePurchasePrioScript::kPurchaseScript) {
  const char* script = DeparturePurchasePrioScript::kPurchaseScript;
  ASSERT_NO_FATAL_FAILURE(InRome(test));
  const int64_t id = HeldTicket(test);
  // Waits for the content, not just the object, so the ticket and its price are loaded before the
  // purchase is tried. The popup is looked up once more after the extra second, so the caller gets
  // a current pointer, or null if it has gone.
  auto open = [&]() -> DeparturePurchasePrioScript* {
    ParameterPassing::PutParameter(DepartureTicket::kTicketIdParameter, std::to_string(id));
    PopupsManager::Instance()->ShowPopup(DeparturePurchasePrioScript::kPopupName);
    auto loaded = [] {
      GameObject* p = GameObject::Find(DeparturePurchasePrioScript::kPopupName);
      auto* s = p ? p->GetComponent<DeparturePurchasePrioScript>() : nullptr;
      return s && s->Content->activeSelf() ? s : nullptr;
    };
    if (!test.RunUntil([&] { return loaded() != nullptr; }, kLimit)) return nullptr;
    test.RunFor(1);
    return loaded();
  };
  // Reads the skip from the ticket's own row, so it tells what the backend recorded and not what
  // the popup believes.
  auto skipped = [&] {
    const auto rows = test.server().Db().Query(
        "SELECT purchased_prio AS n FROM travel_tickets WHERE id = ?", {id});
    return rows.at(0)["n"].get<int64_t>();
  };

  // Spoiled on every try: told, the popup goes, nothing paid, no trip.
  DeparturePurchasePrioScript* popup = open();
  ASSERT_NE(popup, nullptr);
  // Spoiled only once the popup is open. The price comes from another script, so the purchase is
  // the one step that fails.
  test.Spoil(script, kind, std::nullopt);
  size_t from = test.Calls(script).size();
  popup->PurchasePrio();
  test.Settle();
  test.Heal();
  ExpectOneRequestId(test, script, from);
  test.ExpectToldAndClosed(script);
  // Looked up by name, because the popup pointer may no longer be valid after the failed purchase.
  EXPECT_EQ(GameObject::Find(DeparturePurchasePrioScript::kPopupName), nullptr);
  EXPECT_FALSE(GlobeScript::RequestedTrip().has_value());
  EXPECT_EQ(skipped(), 0);
  test.ExpectTotalsAsTheServers();
  EXPECT_EQ(test.ServerTotals().tickets, 20);
  PopupsManager::Instance()->CloseAllPopups();
  test.RunFor(1);

  // Spoiled once: skipped once with one request id, and the trip starts.
  popup = open();
  ASSERT_NE(popup, nullptr);
  test.Spoil(script, kind, 1);
  from = test.Calls(script).size();
  popup->PurchasePrio();
  test.Settle();
  ExpectOneRequestId(test, script, from);
  EXPECT_EQ(ErrorPopup(), nullptr);
  EXPECT_EQ(skipped(), 1);
  // No trip was requested after the failed half, so this one was started by the skip that went
  // through. The ASSERT guards the dereference that follows.
  ASSERT_TRUE(GlobeScript::RequestedTrip().has_value());
  EXPECT_EQ(GlobeScript::RequestedTrip()->ticketsPrice, 10);
  test.ExpectTotalsAsTheServers();
  // The skip costs 10 of the 20 tickets, which leaves 10. A retry charged a second time would
  // leave 0.
  EXPECT_EQ(test.ServerTotals().tickets, 10) << "paid once";
}

}  // namespace
