#pragma once
// The travel scripts: the pad's destinations, tickets with their boarding
// waits, the skip of a wait for tickets, the globe, and the trip that moves
// a player to another city.
//
// Every call names a registered device in "uid"; an unknown one is refused
// with AccountScripts::kCodeUnknownUser (kCodeNotRegistered before he has
// registered) and bad fields with kCodeBadFields, before anything is read
// or written. A ticket is always one of the caller's own: another's, or a
// used one, is refused with kCodeNotAllowed, as is a city he is not in.
//
// The server decides every price and wait from the seeded travel data, his
// travel cards and his intro ticket, and counts waits on its own clock;
// what the client sends beside the fields below ("dt", "dtl", "p", "it")
// decides nothing.
//
// "get_travel_pad.php" answers "data" {"current_location": {"user_stars",
// "current_location_has_docks", "current_location_is_island",
// "current_location_travel_continent_id"}, "locations": [...]}: every city
// but his own and those coming soon, with its prices, waits, flags and
// star claims, the prices he pays (his cards' discounts taken off, the free
// intro ticket's 0 while he has it).
//
// His intro ticket is the one of his city's seeded intro tickets whose
// quest is his active one, while he has made no trip and not taken it:
// free once, and open to him whatever his stars.
//
// "purchase_travel_ticket.php" ("c": his city, "d": destination, "t":
// transport 1 flight, 2 train, 3 boat, 4 bus; "it" "1" when the client
// shows it as his free intro ticket, "0" or none otherwise) buys a ticket
// the pad offers at the price he pays: "ticket_id" beside "data" and in it.
// Refused with kCodeTicketUnused while he holds an unused ticket,
// kCodeShortOfCoins when his coins do not cover the price, and
// kCodeNotAllowed for "it" "1" on anything but his intro ticket, which is
// then not sold to him for coins.
//
// "get_travel_tickets.php" ("c": his city) and the city data's "tickets"
// answer his unused ticket record ("id", "travel_type_id",
// "from_location_id", "to_location_id", "departure_time_left",
// "purchased_prio", "purchase_coins", "city_name", "country_name"); the
// script answers {} and the city data null when he has none.
//
// "get_ticket.php" and "get_ticket_prio_price.php" ("t": his unused
// ticket) answer the ticket with "tickets_price", the price of skipping
// what is left of its wait (0 when nothing is). "purchase_prio_ticket.php"
// ("t") pays it from his tickets, once: kCodeShortOfTickets when they do
// not cover it, kCodeNotAllowed when there is no wait left to skip.
//
// "travel.php" ("ut": his unused ticket, "c": its destination; "t" is not
// read) uses the ticket once its wait is over or skipped (else
// kCodeNotDeparted), makes the destination his current city, counts the
// trip and answers "data" {"scene_name", "location_id"}. Without "ut" it
// moves nobody: kCodeBadFields.
//
// "get_globe.php" ("f", optional: social-network ids joined by ",")
// answers "data" {"locations", "current_location_id", "friends"}; a friend
// row only for an id his network lists as his friend.
//
// "get_location_trips.php" answers the city's trips: the seed has none.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class TravelScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kTravelPadScript = "get_travel_pad.php";
  static constexpr const char* kLocationTripsScript = "get_location_trips.php";
  static constexpr const char* kTravelTicketsScript = "get_travel_tickets.php";
  static constexpr const char* kTicketScript = "get_ticket.php";
  static constexpr const char* kPrioPriceScript = "get_ticket_prio_price.php";
  static constexpr const char* kGlobeScript = "get_globe.php";
  static constexpr const char* kPurchaseScript = "purchase_travel_ticket.php";
  static constexpr const char* kPurchasePrioScript = "purchase_prio_ticket.php";
  static constexpr const char* kTravelScript = "travel.php";

  static constexpr int kCodeTicketUnused = 1;    // purchase: he holds an unused ticket
  static constexpr int kCodeShortOfCoins = 2;    // purchase
  static constexpr int kCodeShortOfTickets = 1;  // skip of the wait
  static constexpr int kCodeNotDeparted = 1;     // travel: the wait is not over

  static constexpr int kFlight = 1;
  static constexpr int kTrain = 2;
  static constexpr int kBoat = 3;
  static constexpr int kBus = 4;

  static constexpr std::int64_t kMaxTicketId = 1000000000000000;
  // A skip costs a ticket per started span of this many seconds left.
  static constexpr std::int64_t kPrioSecondsPerTicket = 60;
  // Used tickets kept per player; older ones go when he travels.
  static constexpr std::int64_t kKeptUsedTickets = 20;

  // Creates the tables of tickets, intro tickets taken and visited cities.
  static void CreateTables(Database& db);

  TravelScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // His unused ticket record as the ticket scripts answer it, or null.
  static nlohmann::ordered_json ActiveTicket(Database& db, std::int64_t accountId,
                                             std::int64_t now);

  Reply TravelPad(const ScriptCall& call);
  Reply LocationTrips(const ScriptCall& call);
  Reply TravelTickets(const ScriptCall& call);
  Reply Ticket(const ScriptCall& call);
  Reply Globe(const ScriptCall& call);
  Reply Purchase(const ScriptCall& call);
  Reply PurchasePrio(const ScriptCall& call);
  Reply Travel(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
