// Tickets, waits and trips as a player in the start city buys and uses
// them: the server's prices and waits whatever the client sends, one
// unused ticket at a time, the intro ticket free once, and a trip that
// moves him once, to the ticket's city only.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "TravelPlayerTest.h"
#include "backend/AccountScripts.h"
#include "backend/CityScripts.h"
#include "backend/Database.h"
#include "backend/Seed.h"
#include "backend/TravelScripts.h"

namespace {

using backend::AccountScripts;
using backend::CityScripts;
using backend::Fields;
using backend::TravelScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;
using namespace travel_player;

// Adds nothing to the base fixture; it gives these tests a suite name of their own. The waits in
// them pass only where a test adds seconds to now_, so exact boundaries such as 29 and 30 seconds
// can be checked without sleeping.
class TravelScriptsTest : public travel_player::TravelPlayerTest {};

// Runs one purchase from Rome per table row, each by a freshly registered player. A row with a
// code of 0 must yield a ticket with the row's price and wait; a row with another code must be
// refused with that code and leave his records as they were.
TEST_F(TravelScriptsTest, APurchaseTakesTheServersPriceAndWaitForWhatThePadOffers) {
  struct Case {
    const char* name;
    std::int64_t coins;
    std::int64_t stars;
    const char* to;
    const char* type;
    Fields sent;  // what the client adds beside the destination
    int code;
    // Read for accepted rows only: the loop moves on before it looks at price or wait when a
    // refusal is expected, so the zeros in refused rows are fillers and claim nothing about a
    // fare.
    std::int64_t price;
    std::int64_t wait;
    // Rows that leave this out play on Rome's quest, which is what makes the plain Mombasa boat
    // row free. The same boat costs 30 on quest 2, and with quest 0 Player inserts no user_quests
    // row, so a player without coins comes up short.
    std::int64_t quest = kRomeQuest;  // his active quest; 0 for none
  };
  const int kNo = AccountScripts::kCodeNotAllowed;
  // The seed leaves New York open, so without the lock the row with 19 stars would be sold a
  // ticket. The macro is needed because a fatal failure inside a helper only returns from the
  // helper, and the table would run on against an unlocked city.
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  // Several rows are pairs around one limit: 20 coins buy the 20-coin bus and 19 do not, 20 stars
  // open New York and 19 do not. When a seed price or threshold changes, both rows of its pair
  // have to move together.
  const Case cases[] = {
      {"a bus to the neighbour", 1000, 0, kLisbon, kBus, {}, 0, 20, 30},
      {"a train to the neighbour", 1000, 0, kLisbon, kTrain, {}, 0, 35, 45},
      {"a flight to the island", 1000, 0, kKyoto, kFlight, {}, 0, 120, 120},
      {"the intro ticket by boat, free", 0, 0, kMombasa, kBoat, {}, 0, 0, 60},
      {"a flight to the port, priced", 1000, 0, kMombasa, kFlight, {}, 0, 80, 90},
      {"coins exactly the price", 20, 0, kLisbon, kBus, {}, 0, 20, 30},
      {"20 stars open New York", 1000, 20, kNewYork, kFlight, {}, 0, 90, 90},
      {"the client's price and wait",
       1000,
       0,
       kLisbon,
       kBus,
       {{"p", "0"}, {"dt", "0"}, {"dtl", "0"}, {"it", "0"}},
       0,
       20,
       30},
      {"the intro boat on another quest, charged", 1000, 0, kMombasa, kBoat, {}, 0, 30, 60, 2},
      {"the intro boat without a quest, short of coins",
       0,
       0,
       kMombasa,
       kBoat,
       {},
       TravelScripts::kCodeShortOfCoins,
       0,
       0,
       0},
      {"a paid ticket claimed free", 1000, 0, kLisbon, kBus, {{"it", "1"}}, kNo, 0, 0},
      {"the intro boat claimed free on another quest",
       1000,
       0,
       kMombasa,
       kBoat,
       {{"it", "1"}, {"p", "0"}},
       kNo,
       0,
       0,
       2},
      {"the intro ticket's city claimed free by flight",
       1000,
       0,
       kMombasa,
       kFlight,
       {{"it", "1"}},
       kNo,
       0,
       0},
      {"a free flag that is no flag",
       1000,
       0,
       kLisbon,
       kBus,
       {{"it", "yes"}},
       AccountScripts::kCodeBadFields,
       0,
       0},
      {"short of coins", 19, 0, kLisbon, kBus, {}, TravelScripts::kCodeShortOfCoins, 0, 0},
      {"a boat to a city without docks", 1000, 0, kLisbon, kBoat, {}, kNo, 0, 0},
      {"a bus to an island", 1000, 0, kKyoto, kBus, {}, kNo, 0, 0},
      {"a train to another continent", 1000, 0, kMombasa, kTrain, {}, kNo, 0, 0},
      {"19 stars for New York", 1000, 19, kNewYork, kFlight, {}, kNo, 0, 0},
      {"a city coming soon", 1000, 99, kReykjavik, kFlight, {}, kNo, 0, 0},
      {"a city in early access", 1000, 0, kAthens, kFlight, {}, kNo, 0, 0},
      {"his own city", 1000, 0, kRome, kFlight, {}, kNo, 0, 0},
      {"a city that is not there", 1000, 0, "999", kFlight, {}, kNo, 0, 0},
      {"a transport that is not there",
       1000,
       0,
       kLisbon,
       "5",
       {},
       AccountScripts::kCodeBadFields,
       0,
       0},
      {"a destination that is no number",
       1000,
       0,
       "1x",
       kBus,
       {},
       AccountScripts::kCodeBadFields,
       0,
       0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate device key per row gives each its own player. With a shared one, the unused
    // ticket from one accepted row would make the next purchase fail with kCodeTicketUnused.
    const std::string uid =
        Player("device-" + std::to_string(n++), c.coins, c.stars, kRome, c.quest);
    // Taken after Player has set coins, stars and quest, so the comparison below sees just what
    // the purchase itself wrote.
    const std::string before = Records(uid);
    const Answer a = Buy(uid, c.to, c.type, c.sent);
    if (c.code != 0) {
      ExpectRefused(a, c.code, c.name);
      EXPECT_EQ(Records(uid), before) << "nothing half-written";
      // Active answers an empty object when he holds no ticket, so this also checks through the
      // script's own answer that the refusal sold nothing.
      EXPECT_EQ(Active(uid), Json::object());
      continue;
    }
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(Code(a), 0);
    // TicketId falls back to 0 when the answer carries no integer id, so this is the check that
    // catches a success without a ticket. Being an ASSERT, it ends the whole test, and the rows
    // after it do not run.
    ASSERT_GT(TicketId(a), 0) << a.body;
    EXPECT_EQ(Coins(uid), c.coins - c.price);
    const Json ticket = Active(uid);
    EXPECT_EQ(ticket["id"], TicketId(a));
    // The request carries ids as text while the ticket answers with numbers, hence the conversion;
    // comparing the JSON number with the string would fail even for the right city.
    EXPECT_EQ(ticket["to_location_id"], std::stoll(c.to));
    EXPECT_EQ(ticket["travel_type_id"], std::stoll(c.type));
    // The clock has not moved since the purchase, so the time left is still the full wait.
    EXPECT_EQ(ticket["departure_time_left"], c.wait);
    EXPECT_EQ(ticket["purchase_coins"], c.price);
    EXPECT_EQ(ticket["purchased_prio"], 0);
  }
}

// Holding a ticket blocks a second purchase whether it is for the same city or another; using the
// ticket lifts the block.
TEST_F(TravelScriptsTest, OneUnusedTicketAtATime) {
  const std::string uid = Player("device-A");
  const Answer first = Buy(uid, kLisbon, kBus);
  ASSERT_TRUE(Success(first)) << first.body;
  const std::string bought = Records(uid);
  // The flight to Kyoto costs 120 and he still has 1000 - 20 = 980 coins, so it is the waiting
  // ticket that refuses him and not his purse.
  for (const char* to : {kLisbon, kKyoto})
    ExpectRefused(Buy(uid, to, kFlight), TravelScripts::kCodeTicketUnused, to);
  EXPECT_EQ(Records(uid), bought);
  // Used up, it makes room for the next.
  now_ += 30;
  ASSERT_TRUE(Success(Go(uid, TicketId(first), kLisbon)));
  // The city he buys from has to be passed here: Buy assumes Rome, and the trip has just moved him
  // to Lisbon.
  EXPECT_TRUE(Success(Buy(uid, kRome, kBus, {}, kLisbon)));
}

// Walks one bus ticket through its life: refused at 0 and 29 seconds of its 30-second wait,
// refused for wrong cities and tickets once the wait is over, accepted once, then refused as used.
// The order matters, since the wrong-city calls must come after departure time to show that it is
// the city, not the wait, that stops them.
TEST_F(TravelScriptsTest, ATripWaitsForDepartureGoesToTheTicketsCityOnceAndMovesHim) {
  const std::string uid = Player("device-A");
  const Answer bought = Buy(uid, kLisbon, kBus);
  ASSERT_TRUE(Success(bought)) << bought.body;
  const std::int64_t ticket = TicketId(bought);
  // Taken after the purchase and compared once after the six refused trips, so a write by any of
  // them would show.
  const std::string waiting = Records(uid);
  ExpectRefused(Go(uid, ticket, kLisbon), TravelScripts::kCodeNotDeparted, "at once");
  now_ += 29;
  ExpectRefused(Go(uid, ticket, kLisbon), TravelScripts::kCodeNotDeparted, "a second early");
  now_ += 1;
  EXPECT_EQ(Active(uid)["departure_time_left"], 0);
  ExpectRefused(Go(uid, ticket, kKyoto), AccountScripts::kCodeNotAllowed, "another city");
  ExpectRefused(Go(uid, ticket, kRome), AccountScripts::kCodeNotAllowed, "the city he is in");
  // No purchase in this test has handed out the id after his, so it names a ticket he does not
  // hold.
  ExpectRefused(Go(uid, ticket + 1, kLisbon), AccountScripts::kCodeNotAllowed, "no such ticket");
  // The older scene's call names no ticket: it moves nobody.
  ExpectRefused(Call(TravelScripts::kTravelScript, uid, {{"c", kLisbon}, {"t", "4"}}),
                AccountScripts::kCodeBadFields, "no ticket named");
  EXPECT_EQ(Records(uid), waiting);

  const Answer trip = Go(uid, ticket, kLisbon);
  ASSERT_TRUE(Success(trip)) << trip.body;
  EXPECT_EQ(trip.json["data"]["scene_name"], "Lisbon");
  // The used ticket answers kCodeNotAllowed, not kCodeNotDeparted: its wait is long over, and
  // being spent is what refuses it.
  ExpectRefused(Go(uid, ticket, kLisbon), AccountScripts::kCodeNotAllowed, "the used ticket");
  EXPECT_EQ(Active(uid, kLisbon), Json::object());

  // He is in Lisbon now: its city data and street questions, not Rome's.
  const auto cityData = [&](const char* city) {
    return Call(CityScripts::kCityDataScript, uid, {{"c", city}, {"tbe", "0"}});
  };
  // The city travels in field "i" for this script, while the city data script above takes it in
  // "c".
  const auto questions = [&](const char* city) {
    return Call(CityScripts::kLocationQuestionsScript, uid, {{"i", city}, {"lt", "0"}});
  };
  EXPECT_TRUE(Success(cityData(kLisbon)));
  EXPECT_TRUE(Success(questions(kLisbon)));
  ExpectRefused(cityData(kRome), AccountScripts::kCodeNotAllowed, "the old city's data");
  ExpectRefused(questions(kRome), AccountScripts::kCodeNotAllowed, "the old city's questions");
  // Buy's default departure city is Rome, which he has left. His ticket is used up and he has
  // coins enough, so the departure city is the reason left for the refusal.
  ExpectRefused(Buy(uid, kKyoto, kFlight), AccountScripts::kCodeNotAllowed, "from the old city");
  // Rome is a city he has been to; it shows visited on the globe.
  const Answer globe = Call(TravelScripts::kGlobeScript, uid);
  ASSERT_TRUE(Success(globe)) << globe.body;
  EXPECT_EQ(globe.json["data"]["current_location_id"], 1);
  EXPECT_EQ(Row(globe.json["data"]["locations"], kRome)["visited"], 1);
}

// The city data must show the same ticket as the ticket scripts, with its time left counted at the
// moment of the call.
TEST_F(TravelScriptsTest, TheCityDataCarriesHisUnusedTicket) {
  const std::string uid = Player("device-A");
  // A lambda rather than a stored answer, because the test asks twice: before the purchase and 20
  // seconds after it.
  const auto tickets = [&] {
    const Answer a = Call(CityScripts::kCityDataScript, uid, {{"c", kRome}, {"tbe", "0"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json["data"]["tickets"];
  };
  // Without a ticket the city data holds null here, unlike the ticket manager's script, which
  // answers an empty object.
  EXPECT_TRUE(tickets().is_null());
  const Answer bought = Buy(uid, kKyoto, kFlight);
  ASSERT_TRUE(Success(bought));
  now_ += 20;
  const Json ticket = tickets();
  EXPECT_EQ(ticket["id"], TicketId(bought));
  // The flight to Kyoto waits 120 seconds and 20 have passed, which leaves 100.
  EXPECT_EQ(ticket["departure_time_left"], 100);
  EXPECT_EQ(ticket["city_name"], "Kyoto");
}

// The price of a skip follows the time still to wait: 2 tickets with 120 seconds left, 1 with 59
// left, 0 once skipped. The skip is paid once and makes the trip possible without moving the
// clock.
TEST_F(TravelScriptsTest, ASkipCostsTheServersPriceOnceAndDepartsAtOnce) {
  const std::string uid = Player("device-A");
  const Answer bought = Buy(uid, kKyoto, kFlight);  // a wait of 120 s
  ASSERT_TRUE(Success(bought));
  // The price, ticket and skip scripts take the ticket's id in "t". The travel script takes it in
  // "ut" and uses "t" for something else, so this string must not be handed to it in the same
  // field.
  const std::string t = std::to_string(TicketId(bought));
  const auto price = [&] {
    const Answer a = Call(TravelScripts::kPrioPriceScript, uid, {{"t", t}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json["data"]["tickets_price"].get<std::int64_t>();
  };
  EXPECT_EQ(price(), 2);
  // 61 seconds leave 59 of the 120, and the price drops from 2 to 1.
  now_ += 61;
  EXPECT_EQ(price(), 1);
  const Answer ticket = Call(TravelScripts::kTicketScript, uid, {{"t", t}});
  ASSERT_TRUE(Success(ticket)) << ticket.body;
  EXPECT_EQ(ticket.json["data"]["tickets_price"], 1);
  EXPECT_EQ(ticket.json["data"]["to_location_id"], 2);
  EXPECT_EQ(ticket.json["data"]["from_location_id"], 6);
  EXPECT_EQ(ticket.json["data"]["purchase_coins"], 120);

  // An empty ticket wallet makes the shortage the reason for the refusal below, though the client
  // claims a price of 0. SetTickets updates a row and does not insert one, so it relies on
  // registration having made the wallet.
  SetTickets(uid, 0);
  const std::string poor = Records(uid);
  ExpectRefused(Call(TravelScripts::kPurchasePrioScript, uid, {{"t", t}, {"p", "0"}}),
                TravelScripts::kCodeShortOfTickets, "no tickets");
  EXPECT_EQ(Records(uid), poor);
  SetTickets(uid, 5);
  // The client's "p" decides nothing: the server's price is paid.
  const Answer skip = Call(TravelScripts::kPurchasePrioScript, uid, {{"t", t}, {"p", "0"}});
  ASSERT_TRUE(Success(skip)) << skip.body;
  // He had 5 and the skip cost 1, the price asked at 59 seconds left.
  EXPECT_EQ(Tickets(uid), 4);
  const std::string skipped = Records(uid);
  // Even with the price that was right a moment ago the second skip is refused, so a double tap
  // does not cost him another ticket.
  ExpectRefused(Call(TravelScripts::kPurchasePrioScript, uid, {{"t", t}, {"p", "1"}}),
                AccountScripts::kCodeNotAllowed, "a second skip");
  EXPECT_EQ(Records(uid), skipped);
  EXPECT_EQ(Active(uid)["purchased_prio"], 1);
  // By the clock 59 seconds would remain; the zero comes from the skip alone.
  EXPECT_EQ(Active(uid)["departure_time_left"], 0);
  EXPECT_EQ(price(), 0);
  const Answer trip = Go(uid, TicketId(bought), kKyoto);
  ASSERT_TRUE(Success(trip)) << trip.body;
  EXPECT_EQ(trip.json["data"]["scene_name"], "Kyoto");
}

// Follows one purse through the intro ticket's use: 500 coins, still 500 after the free boat, 440
// after the flight home at 60, and 410 once the same boat costs its 30.
TEST_F(TravelScriptsTest, TheIntroTicketIsFreeOnceAndOnlyByItsTransport) {
  const std::string uid = Player("device-A", 500);
  EXPECT_EQ(Pad(uid)["locations"][0]["id"], 3) << "the row the tutorial taps";
  const Json before = Row(Pad(uid)["locations"], kMombasa);
  EXPECT_EQ(before["intro_ticket"], 1);
  EXPECT_EQ(before["boat_price"], 0);
  // The free fare belongs to the boat alone; a flight to the same city keeps its price of 80 on
  // the same pad row.
  EXPECT_EQ(before["flight_price"], 80);

  const Answer intro = Buy(uid, kMombasa, kBoat, {{"it", "1"}, {"p", "0"}});
  ASSERT_TRUE(Success(intro)) << intro.body;
  EXPECT_EQ(Coins(uid), 500);
  now_ += 60;
  ASSERT_TRUE(Success(Go(uid, TicketId(intro), kMombasa)));
  // The fare is that of the city he flies to: 60 for Rome, although the flight out to Mombasa is
  // listed at 80.
  const Answer back = Buy(uid, kRome, kFlight, {}, kMombasa);
  ASSERT_TRUE(Success(back)) << back.body;
  now_ += 90;
  ASSERT_TRUE(Success(Go(uid, TicketId(back), kRome)));
  EXPECT_EQ(Coins(uid), 500 - 60);

  // Home again, the same boat costs its price.
  EXPECT_EQ(Pad(uid)["locations"][0]["id"], 1);
  const Json after = Row(Pad(uid)["locations"], kMombasa);
  EXPECT_EQ(after["intro_ticket"], 0);
  EXPECT_EQ(after["boat_price"], 30);
  const std::string home = Records(uid);
  // He has 440 coins, so the refusal is about the claim of a free ticket and not about money.
  ExpectRefused(Buy(uid, kMombasa, kBoat, {{"it", "1"}, {"p", "0"}}),
                AccountScripts::kCodeNotAllowed, "claimed free a second time");
  EXPECT_EQ(Records(uid), home);
  // Without the free flag the same purchase goes through, and the 0 in "p" does not lower the 30
  // he is charged.
  ASSERT_TRUE(Success(Buy(uid, kMombasa, kBoat, {{"p", "0"}})));
  EXPECT_EQ(Coins(uid), 500 - 60 - 30);
}

// Free with no coins only for his city's intro ticket on its quest before
// his first trip; a claim of it otherwise is refused and writes nothing.
TEST_F(TravelScriptsTest, TheIntroTicketIsFreeOnlyOnItsQuestBeforeHisFirstTrip) {
  struct Case {
    const char* name;
    const char* city;
    std::int64_t quest;
    const char* to;
    const char* type;
    bool travelled;  // to Lisbon and back first
    bool free;
  };
  // New York is not locked in this test, so the train on the wrong quest is refused for its claim
  // and not for missing stars.
  const Case cases[] = {
      {"Rome's boat on quest 1", kRome, kRomeQuest, kMombasa, kBoat, false, true},
      {"Washington's train on quest 37", kWashington, kWashingtonQuest, kNewYork, kTrain, false,
       true},
      {"Washington's train on Rome's quest", kWashington, kRomeQuest, kNewYork, kTrain, false,
       false},
      {"Rome's boat on Washington's quest", kRome, kWashingtonQuest, kMombasa, kBoat, false, false},
      {"Rome's boat after a trip", kRome, kRomeQuest, kMombasa, kBoat, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 100 coins are there for the round trip by bus in the travelled row; the wallet is
    // emptied before the claim is made.
    const std::string uid = Player("device-" + std::to_string(n++), 100, 0, c.city, c.quest);
    if (c.travelled) {
      const Answer out = Buy(uid, kLisbon, kBus);
      now_ += 30;
      ASSERT_TRUE(Success(Go(uid, TicketId(out), kLisbon)));
      const Answer back = Buy(uid, kRome, kBus, {}, kLisbon);
      now_ += 30;
      ASSERT_TRUE(Success(Go(uid, TicketId(back), kRome)));
    }
    // Must come after the round trip, which has to be paid for. With no coins a free ticket can
    // only succeed at price 0, and a false claim must answer kCodeNotAllowed rather than short of
    // coins, so the claim is judged before the purse.
    server_.Db().Execute("UPDATE wallets SET coins = 0 WHERE account_id = ?", {AccountOf(uid)});
    const std::string before = Records(uid);
    // Sends the row's own city as the departure; Buy's default of Rome would be wrong for the
    // Washington players.
    const Answer a = Buy(uid, c.to, c.type, {{"it", "1"}, {"p", "0"}}, c.city);
    if (!c.free) {
      ExpectRefused(a, AccountScripts::kCodeNotAllowed, c.name);
      EXPECT_EQ(Records(uid), before);
      continue;
    }
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(Coins(uid), 0);
    EXPECT_EQ(Active(uid, c.city)["purchase_coins"], 0);
  }
}

// A request repeated with the same "rid" gets the first answer back, byte for byte, and does
// nothing more. Run afresh, the second purchase would meet the unused ticket and the second trip a
// used one, so equal bodies show that neither was run again.
TEST_F(TravelScriptsTest, ARetriedRequestIdRunsThePurchaseAndTheTripOnce) {
  const std::string uid = Player("device-A", 100);
  const Answer first = Buy(uid, kLisbon, kBus, {{"rid", "a1"}});
  const Answer again = Buy(uid, kLisbon, kBus, {{"rid", "a1"}});
  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(again.body, first.body);
  // One bus fare taken from 100 coins; a second charge would leave 60.
  EXPECT_EQ(Coins(uid), 80);
  EXPECT_EQ(
      server_.Db()
          .Query("SELECT COUNT(*) AS n FROM travel_tickets WHERE account_id = ?", {AccountOf(uid)})
          .at(0)["n"],
      1);
  now_ += 30;
  const Answer trip = Go(uid, TicketId(first), kLisbon, {{"rid", "b2"}});
  ASSERT_TRUE(Success(trip)) << trip.body;
  const std::string moved = Records(uid);
  EXPECT_EQ(Go(uid, TicketId(first), kLisbon, {{"rid", "b2"}}).body, trip.body);
  EXPECT_EQ(Records(uid), moved);
  // A new id makes it a new request, which runs and finds the ticket spent.
  ExpectRefused(Go(uid, TicketId(first), kLisbon, {{"rid", "b3"}}), AccountScripts::kCodeNotAllowed,
                "a new request id");
}

// The pad lists more than he may buy: New York appears although he is one star short, and Athens
// although it is in early access. Each row carries what he needs to see why, such as the stars
// required or the seconds left.
TEST_F(TravelScriptsTest, ThePadListsWhatHeMayReachAndHowFromHisCity) {
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  const std::string uid = Player("device-A", 1000, 19);
  const Json pad = Pad(uid);
  // The whole object is compared, so a field added to current_location fails this test until it is
  // listed here.
  EXPECT_EQ(pad["current_location"], Json::parse(R"({"user_stars":19,"current_location_has_docks":1,
                            "current_location_is_island":0,
                            "current_location_travel_continent_id":1})"));
  std::vector<std::int64_t> ids;
  for (const auto& row : pad["locations"]) ids.push_back(row["id"].get<std::int64_t>());
  // Neither his own city nor one coming soon; the intro ticket's city first.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 1, 2, 7, 34, 88}));
  const Json lisbon = Row(pad["locations"], kLisbon);
  EXPECT_EQ(lisbon["bus_price"], 20);
  EXPECT_EQ(lisbon["bus_wait"], 30);
  EXPECT_EQ(lisbon["has_docks"], 0);
  EXPECT_EQ(lisbon["intro_ticket"], 0);
  // This flag is text, "0" or "1", while intro_ticket and has_docks beside it are numbers; a
  // comparison with the number 0 would fail.
  EXPECT_EQ(lisbon["is_early_access"], "0");
  EXPECT_EQ(Row(pad["locations"], kKyoto)["is_island"], 1);
  EXPECT_EQ(Row(pad["locations"], kNewYork)["stars_required"], 20);
  const Json athens = Row(pad["locations"], kAthens);
  EXPECT_EQ(athens["is_early_access"], "1");
  // The clock has not been moved, so the time left is the end of early access minus the fixture's
  // start time.
  EXPECT_EQ(athens["early_access_seconds_left"], 4102444800 - job_player::kStart);
}

// Friends are shown only where the client's list and the network's list agree: four ids are sent,
// two are in the friend source's answer for fb-me, and those two come back.
TEST_F(TravelScriptsTest, TheGlobeShowsEveryCityAndOnlyTheFriendsHisNetworkLists) {
  server_.accounts().SetFriendSource([](const std::string&, const std::string& id) {
    if (id == "fb-me") return std::vector<std::string>{"20001000001", "20001000002"};
    return std::vector<std::string>{};
  });
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  const std::string uid = Player("device-A", 1000, 20);
  // Links the account to the id the friend source knows. Without this row there would be no fb-me
  // to ask about, and the source answers an empty list for other ids.
  server_.Db().Execute(
      "INSERT INTO social_links (network, external_id, account_id, first_name, linked_at) "
      "VALUES ('facebook', 'fb-me', ?, 'Me', 0)",
      {AccountOf(uid)});
  const Answer a = Call(TravelScripts::kGlobeScript, uid,
                        {{"f", "20001000001,20001000002,20001000003,fb-stranger"}});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& data = a.json["data"];
  EXPECT_EQ(data["current_location_id"], 6);
  // Stops the test before the elements are indexed if the list is shorter than expected.
  ASSERT_EQ(data["friends"].size(), 2u) << a.body;
  EXPECT_EQ(data["friends"][0]["facebook_id"], "20001000001");
  EXPECT_EQ(data["friends"][0]["location_id"], 6);
  EXPECT_EQ(data["friends"][1]["facebook_id"], "20001000002");
  EXPECT_EQ(data["friends"][1]["location_id"], 1) << "the friend elsewhere";
  const Json& cities = data["locations"];
  // All eight seeded cities, his own and the one coming soon included, where the pad leaves those
  // two out and lists six.
  EXPECT_EQ(cities.size(), 8u);
  EXPECT_EQ(Row(cities, kRome)["visited"], 1);
  EXPECT_EQ(Row(cities, kNewYork)["unlocked"], 1);
  EXPECT_EQ(Row(cities, kReykjavik)["coming_soon"], 1);
  EXPECT_EQ(Row(cities, kAthens)["pending_early_access"], 1);
  // The globe gives the moment early access ends, while the pad gives the seconds left until then.
  EXPECT_EQ(Row(cities, kAthens)["pending_early_access_unlock"], 4102444800);

  // Without a list, or with a bad one.
  const Answer none = Call(TravelScripts::kGlobeScript, uid);
  ASSERT_TRUE(Success(none));
  EXPECT_EQ(none.json["data"]["friends"], Json::array());
  ExpectRefused(Call(TravelScripts::kGlobeScript, uid, {{"f", "a b"}}),
                AccountScripts::kCodeBadFields, "a bad id");
  // One star below the lock turns unlocked from 1 to 0, which shows that it is worked out from his
  // present stars on each call.
  server_.Db().Execute("UPDATE accounts SET stars = 19 WHERE id = ?", {AccountOf(uid)});
  EXPECT_EQ(
      Row(Call(TravelScripts::kGlobeScript, uid).json["data"]["locations"], kNewYork)["unlocked"],
      0);
}

// A world of the sixth version had four cities and no travel data.
TEST(TravelSeedTest, AnOlderWorldGainsTheTravelDataAndTheCitiesItLeadsTo) {
  backend::Database db(backend::Database::kInMemory);
  // The older world is made by seeding a current one and then taking away what it did not have, so
  // this first load must come before the edits.
  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  db.Execute("DROP TABLE city_travel");
  db.Execute("DROP TABLE intro_tickets");
  // Jobs are removed before the cities their city_id names, so that no job is left pointing to a
  // deleted city.
  db.Execute("DELETE FROM jobs WHERE city_id NOT IN (1, 2, 3, 6)");
  db.Execute("DELETE FROM cities WHERE id NOT IN (1, 2, 3, 6)");
  // A name the seed does not use for this city, as a mark: if the upgrade rewrote existing cities,
  // the mark would be gone.
  db.Execute("UPDATE cities SET name = 'Nairobi' WHERE id = 3");
  // The stored version is what makes the next load upgrade this world; left at the current number,
  // the load would find nothing to do.
  db.Execute("PRAGMA user_version = 6");

  ASSERT_TRUE(backend::LoadSeed(db, TREKVALE_SEED_DIR));
  std::vector<std::int64_t> ids;
  // The join counts a city only if it has a travel row too, so the list proves both: 7, 9, 34 and
  // 88 are back, and the four kept cities have gained their travel data.
  for (const auto& row : db.Query("SELECT c.id AS id FROM cities c JOIN city_travel t ON "
                                  "t.city_id = c.id ORDER BY c.id"))
    ids.push_back(row["id"].get<std::int64_t>());
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 6, 7, 9, 34, 88}));
  EXPECT_EQ(db.Query("SELECT name FROM cities WHERE id = 3").at(0)["name"], "Nairobi")
      << "its own cities are left as they are";
  // One intro ticket for each start city, Rome and Washington.
  EXPECT_EQ(db.Query("SELECT COUNT(*) AS n FROM intro_tickets").at(0)["n"], 2);
  EXPECT_FALSE(backend::LoadSeed(db, TREKVALE_SEED_DIR)) << "upgraded twice";
}

}  // namespace
