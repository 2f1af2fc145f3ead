/*
 * Runs a trip from the list of cities to arrival: the pad and globe show the cities, Purchase
 * sells a ticket, PurchasePrio removes its remaining wait and Travel uses it up and moves the
 * player. The state between those calls lives in the database, where a ticket with no used_at is
 * the active one. Each handler first resolves the registered caller, then checks its fields and
 * answers with a code on refusal. The handlers that change data do their checks and writes inside
 * one transaction and pass a refusal out through a local variable, so that nothing is written
 * before the last check has passed.
 */
#include "backend/TravelScripts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <variant>

#include "backend/CityScripts.h"
#include "backend/RewardScripts.h"
#include "backend/TravelRules.h"
#include "backend/UnlockScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// A null used_at marks the active ticket, and setting it frees the partial index for the next
// purchase. The key of intro_tickets_taken allows one intro ticket per player and departure city;
// that of visited_cities lets Travel insert a city again without a duplicate. The account
// references delete a player's rows together with his account.
constexpr const char* kSchema[] = {
    // At most one unused ticket a player: the partial index holds it even
    // against two purchases at once.
    R"(CREATE TABLE IF NOT EXISTS travel_tickets (
         id INTEGER PRIMARY KEY AUTOINCREMENT,
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         from_city_id INTEGER NOT NULL,
         to_city_id INTEGER NOT NULL,
         travel_type_id INTEGER NOT NULL CHECK (travel_type_id BETWEEN 1 AND 4),
         purchase_coins INTEGER NOT NULL CHECK (purchase_coins >= 0),
         intro INTEGER NOT NULL,
         purchased_at INTEGER NOT NULL,
         departs_at INTEGER NOT NULL,
         purchased_prio INTEGER NOT NULL DEFAULT 0,
         prio_tickets INTEGER NOT NULL DEFAULT 0,
         used_at INTEGER))",
    ("CREATE UNIQUE INDEX IF NOT EXISTS travel_tickets_unused ON travel_tickets (account_id) "
     "WHERE used_at IS NULL"),
    R"(CREATE TABLE IF NOT EXISTS intro_tickets_taken (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         from_city_id INTEGER NOT NULL,
         taken_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, from_city_id)))",
    R"(CREATE TABLE IF NOT EXISTS visited_cities (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         city_id INTEGER NOT NULL,
         visited_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, city_id)))",
};

using travel::Cities;
using travel::City;
using travel::EarlyAccessOnly;
using travel::Offers;
using travel::Stars;
using travel::Visited;
using travel::Wait;

// Turns the counter into a 0 or 1 flag: star 3 reads "star3_claimed", and a missing row or a value
// of 0 gives 0.
std::int64_t ClaimedStar(Database& db, std::int64_t account, std::int64_t city, int star) {
  const auto rows = db.Query(
      "SELECT value FROM city_counters WHERE account_id = ? AND city_id = ? AND counter = ?",
      {account, city, "star" + std::to_string(star) + "_claimed"});
  return !rows.empty() && Number(rows[0], "value") > 0 ? 1 : 0;
}

// Rounds up, so a started block of seconds costs a whole ticket. Were a ticket worth 60 seconds,
// 60 left would cost 119 / 60 = 1 and 61 left 120 / 60 = 2. Nothing left costs 0, which
// PurchasePrio takes as nothing to sell.
std::int64_t PrioPrice(std::int64_t secondsLeft) {
  if (secondsLeft <= 0) return 0;
  return (secondsLeft + TravelScripts::kPrioSecondsPerTicket - 1) /
         TravelScripts::kPrioSecondsPerTicket;
}

// Without an id, the unique index on unused tickets guarantees at most one row. With an id, the
// account must match too, so another player's ticket is simply not found. The join adds the
// destination's names, which TicketRecord and Travel read from the row.
std::optional<Database::Row> UnusedTicket(Database& db, std::int64_t account,
                                          std::optional<std::int64_t> id = std::nullopt) {
  auto rows =
      id ? db.Query(
               "SELECT t.*, c.name AS city_name, c.country AS country_name FROM travel_tickets t "
               "JOIN cities c ON c.id = t.to_city_id WHERE t.account_id = ? AND t.id = ? AND "
               "t.used_at IS NULL",
               {account, *id})
         : db.Query(
               "SELECT t.*, c.name AS city_name, c.country AS country_name FROM travel_tickets t "
               "JOIN cities c ON c.id = t.to_city_id WHERE t.account_id = ? AND t.used_at IS NULL",
               {account});
  if (rows.empty()) return std::nullopt;
  return std::move(rows[0]);
}

// A bought priority ends the wait whatever departs_at says; that column is left as it was.
// Otherwise a departure at 1000 leaves 60 seconds at 940 and 0 at 1100, not a negative number.
std::int64_t SecondsLeft(const Database::Row& ticket, std::int64_t now) {
  if (Number(ticket, "purchased_prio") != 0) return 0;
  return std::max<std::int64_t>(0, Number(ticket, "departs_at") - now);
}

// Takes a row from UnusedTicket, not a bare table row, as the two names come from its join. The
// time left is worked out at each call and so depends on the now passed in.
Json TicketRecord(const Database::Row& ticket, std::int64_t now) {
  return Json{{"id", Number(ticket, "id")},
              {"travel_type_id", Number(ticket, "travel_type_id")},
              {"from_location_id", Number(ticket, "from_city_id")},
              {"to_location_id", Number(ticket, "to_city_id")},
              {"departure_time_left", SecondsLeft(ticket, now)},
              {"purchased_prio", Number(ticket, "purchased_prio")},
              {"purchase_coins", Number(ticket, "purchase_coins")},
              {"city_name", Text(ticket, "city_name")},
              {"country_name", Text(ticket, "country_name")}};
}

// The registered caller, or the refusal that answers him.
std::variant<AccountScripts::Caller, Reply> Registered(AccountScripts& accounts,
                                                       const ScriptCall& call) {
  auto found = accounts.FindRegisteredCaller(call);
  if (const int* code = std::get_if<int>(&found)) return Refuse(*code);
  return std::get<AccountScripts::Caller>(found);
}

}  // namespace

// Also creates the tables of unlocks and trip counts, since the shared rules read both. It needs
// no instance, which lets TravelCenterScripts call it as well, and repeated runs leave the
// tickets, visits and counts as they are.
void TravelScripts::CreateTables(Database& db) {
  for (const char* statement : kSchema) db.Execute(statement);
  UnlockScripts::CreateTables(db);
  travel::CreateTables(db);
}

TravelScripts::TravelScripts(Database& db, AccountScripts& accounts)
    : db_(db), accounts_(accounts) {
  CreateTables(db_);
}

std::vector<std::pair<std::string, TravelScripts::Handler>> TravelScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  // All handlers share this one object, and each keeps it alive through its own copy of the
  // pointer. The object holds the database and accounts by reference, so both must outlive the
  // handlers.
  auto self = std::make_shared<TravelScripts>(db, accounts);
  // Wraps a member function as a plain handler; the inner lambda captures self again so that it
  // does not depend on bind, which is gone once this function returns.
  auto bind = [self](Reply (TravelScripts::*method)(const ScriptCall&)) -> Handler {
    return [self, method](const ScriptCall& call) { return ((*self).*method)(call); };
  };
  // The ticket and the priority price scripts share Ticket, whose reply carries both the record
  // and the price.
  return {{kTravelPadScript, bind(&TravelScripts::TravelPad)},
          {kLocationTripsScript, bind(&TravelScripts::LocationTrips)},
          {kTravelTicketsScript, bind(&TravelScripts::TravelTickets)},
          {kTicketScript, bind(&TravelScripts::Ticket)},
          {kPrioPriceScript, bind(&TravelScripts::Ticket)},
          {kGlobeScript, bind(&TravelScripts::Globe)},
          {kPurchaseScript, bind(&TravelScripts::Purchase)},
          {kPurchasePrioScript, bind(&TravelScripts::PurchasePrio)},
          {kTravelScript, bind(&TravelScripts::Travel)}};
}

// Gives JSON null when there is no active ticket, which callers must handle; TravelTickets turns
// it into an empty object.
Json TravelScripts::ActiveTicket(Database& db, std::int64_t accountId, std::int64_t now) {
  const auto ticket = UnusedTicket(db, accountId);
  if (!ticket) return nullptr;
  return TicketRecord(*ticket, now);
}

Reply TravelScripts::TravelPad(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const std::int64_t now = accounts_.Now();
  Json data;
  // One transaction for all the reads, so stars, visits and prices in the reply belong to the same
  // state.
  db_.Transaction([&] {
    const auto here = City(db_, caller.currentCity);
    const std::int64_t stars = Stars(db_, caller.account);
    const auto visited = Visited(db_, caller.account, caller.currentCity);
    const auto intro = travel::FreeIntroTicket(db_, caller.account, caller.currentCity);
    // A current city without travel data is described with zeros, and the list of other cities is
    // still sent.
    data["current_location"] =
        Json{{"user_stars", stars},
             {"current_location_has_docks", here ? Number(*here, "has_docks") : 0},
             {"current_location_is_island", here ? Number(*here, "is_island") : 0},
             {"current_location_travel_continent_id", here ? Number(*here, "continent") : 0}};
    Json locations = Json::array();
    for (const auto& city : Cities(db_)) {
      const std::int64_t id = Number(city, "id");
      // Cities in early access stay in the list with a countdown, although Listed would reject
      // them: the pad shows them, but Purchase refuses to sell a ticket there.
      if (id == caller.currentCity || Number(city, "coming_soon") != 0) continue;
      // Compares the city alone; FareOf below also compares the transport, so just the intro
      // ticket's own type shows a price of 0.
      const bool introHere = intro && intro->to == id;
      const bool early = EarlyAccessOnly(city, now);
      Json l;
      l["id"] = id;
      l["intro_ticket"] = introHere ? 1 : 0;
      // This flag goes out as a string, while intro_ticket and visited are numbers.
      l["is_early_access"] = early ? "1" : "0";
      if (early) {
        l["early_access_seconds_left"] = Number(city, "early_access_ends") - now;
        l["early_access_seconds_no_wait_left"] = 0;
      }
      l["quest_location"] = 0;
      l["name"] = Text(city, "name");
      l["flag_image"] = "";
      l["has_docks"] = Number(city, "has_docks");
      l["is_island"] = Number(city, "is_island");
      l["travel_continent_id"] = Number(city, "continent");
      l["unlock_price"] = Number(city, "unlock_price");
      // Relies on the transport numbers running from 1 to 4 without a gap. Waits and prices are
      // given for each type, even one that Offers would refuse between these two cities.
      for (int type = kFlight; type <= kBus; ++type) {
        const std::string column = travel::kTransportColumn.at(type);
        l[column + "_wait"] = Wait(city, type);
        // Shows what he pays, not the full price: the card discount or the intro ticket is already
        // taken off.
        l[column + "_price"] = travel::FareOf(db_, caller.account, city, type, intro).paid;
      }
      l["stars_required"] = Number(city, "stars_required");
      l["visited"] = visited.count(id) > 0 ? 1 : 0;
      for (int star = 1; star <= 5; ++star)
        l["star" + std::to_string(star) + "_claimed"] = ClaimedStar(db_, caller.account, id, star);
      // The tutorial sends him to the first row: the intro ticket's city.
      if (introHere)
        locations.insert(locations.begin(), std::move(l));
      else
        locations.push_back(std::move(l));
    }
    data["locations"] = std::move(locations);
  });
  return Done(std::move(data));
}

// Any registered caller gets an empty list; no trips are looked up.
Reply TravelScripts::LocationTrips(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  return Done(Json::array());
}

Reply TravelScripts::TravelTickets(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto city = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  if (!city) return Refuse(AccountScripts::kCodeBadFields);
  // The city sent must be the one the server has for him, so a client with an outdated position is
  // refused instead of answered.
  if (*city != caller.currentCity) return Refuse(AccountScripts::kCodeNotAllowed);
  Json ticket = ActiveTicket(db_, caller.account, accounts_.Now());
  // No ticket is a normal answer, not a refusal, and goes out as an empty object.
  return Done(ticket.is_null() ? Json::object() : std::move(ticket));
}

Reply TravelScripts::Ticket(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto id = NumberField(call, "t", 1, kMaxTicketId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  // An unknown id, a used ticket and another player's ticket all end in the same refusal.
  const auto ticket = UnusedTicket(db_, caller.account, *id);
  if (!ticket) return Refuse(AccountScripts::kCodeNotAllowed);
  // The time is read once, so the seconds left in the record and the price below agree.
  const std::int64_t now = accounts_.Now();
  Json data = TicketRecord(*ticket, now);
  // Becomes 0 once the ticket has departed or its priority is bought.
  data["tickets_price"] = PrioPrice(SecondsLeft(*ticket, now));
  data["local_city_name"] = "";
  data["local_country_name"] = "";
  return Done(std::move(data));
}

Reply TravelScripts::Globe(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  // A missing friend list counts as an empty one; a list that cannot be split is refused before
  // any query.
  const auto sent = SplitSocialIds(call.Field("f").value_or(""));
  if (!sent) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  Json data;
  db_.Transaction([&] {
    const std::int64_t stars = Stars(db_, caller.account);
    const auto visited = Visited(db_, caller.account, caller.currentCity);
    // Takes the unlocked cities alone, without the visited ones, because both are tested side by
    // side below.
    const auto opened = UnlockScripts::Unlocked(db_, caller.account);
    Json locations = Json::array();
    // Unlike the pad, this keeps his own city and those coming soon, and marks them by flags.
    for (const auto& city : Cities(db_)) {
      const std::int64_t id = Number(city, "id");
      const bool early = EarlyAccessOnly(city, now);
      const bool been = visited.count(id) > 0;
      Json l;
      l["id"] = id;
      l["name"] = Text(city, "name");
      l["quest_character"] = "";
      l["stars_required"] = Number(city, "stars_required");
      l["unlock_price"] = Number(city, "unlock_price");
      l["travel_now_price"] = Number(city, "travel_now_price");
      // Leaves aside coming soon and early access, which have flags of their own, so a city can be
      // unlocked here and still not be for sale.
      l["unlocked"] =
          been || opened.count(id) > 0 || stars >= Number(city, "stars_required") ? 1 : 0;
      l["visited"] = been ? 1 : 0;
      l["coming_soon"] = Number(city, "coming_soon");
      l["pending_early_access"] = early ? 1 : 0;
      // An absolute time, where the pad sends the seconds left.
      if (early) l["pending_early_access_unlock"] = Number(city, "early_access_ends");
      // Star flags are sent just for visited cities, so a client can't count on the keys being
      // there.
      if (been)
        for (int star = 1; star <= 5; ++star)
          l["star" + std::to_string(star) + "_claimed"] =
              ClaimedStar(db_, caller.account, id, star);
      locations.push_back(std::move(l));
    }
    data["locations"] = std::move(locations);
    data["current_location_id"] = caller.currentCity;
    Json friends = Json::array();
    // His own link to the network is needed first, as his friends are looked up by his external
    // id. Without a link the friends list stays empty.
    const auto own =
        db_.Query("SELECT external_id FROM social_links WHERE network = ? AND account_id = ?",
                  {AccountScripts::kFacebook, caller.account});
    if (!own.empty() && !sent->empty()) {
      // Only ids his network lists as his friends: the list sent is his word.
      const auto known =
          accounts_.FriendsOf(AccountScripts::kFacebook, Text(own[0], "external_id"));
      const std::set<std::string> his(known.begin(), known.end());
      for (const std::string& fid : *sent) {
        if (his.count(fid) == 0) continue;
        // A friend with no current city is placed in the start city. His own account is left out,
        // and an id that no account is linked to gives no row and is skipped.
        const auto rows = db_.Query(
            "SELECT a.id AS id, COALESCE(a.current_city_id, ?) AS city, s.first_name AS name "
            "FROM social_links s JOIN accounts a ON a.id = s.account_id "
            "WHERE s.network = ? AND s.external_id = ? AND a.id <> ?",
            {accounts_.StartCityId(), AccountScripts::kFacebook, fid, caller.account});
        if (rows.empty()) continue;
        friends.push_back(Json{{"id", Number(rows[0], "id")},
                               {"location_id", Number(rows[0], "city")},
                               {"facebook_id", fid},
                               {"name", Text(rows[0], "name")}});
      }
    }
    data["friends"] = std::move(friends);
  });
  return Done(std::move(data));
}

Reply TravelScripts::Purchase(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto from = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  const auto to = NumberField(call, "d", 1, CityScripts::kMaxCityId);
  // The range covers exactly the four transports, so the column lookups by type further down can't
  // go out of bounds.
  const auto type = NumberField(call, "t", kFlight, kBus);
  // "it" is the client's claim of the intro ticket; it never makes one free.
  const std::string claim = call.Field("it").value_or("0");
  if (!from || !to || !type || (claim != "0" && claim != "1"))
    return Refuse(AccountScripts::kCodeBadFields);
  if (*from != caller.currentCity) return Refuse(AccountScripts::kCodeNotAllowed);
  const std::int64_t now = accounts_.Now();
  const int transport = static_cast<int>(*type);
  // Set inside the transaction and answered after it. Each refusal returns before the first write,
  // so the early returns leave nothing half done.
  std::optional<int> refusal;
  std::int64_t ticketId = 0;
  db_.Transaction([&] {
    const auto here = City(db_, *from);
    const auto there = City(db_, *to);
    // Read again at the time of sale instead of relying on what the pad showed; a trip or a
    // completed quest since then ends the free ticket.
    const auto intro = travel::FreeIntroTicket(db_, caller.account, *from);
    // An unknown destination gets an empty fare, which is never charged, because the check below
    // refuses when there is no such city.
    const travel::Fare fare =
        there ? travel::FareOf(db_, caller.account, *there, transport, intro) : travel::Fare{};
    // His intro ticket goes where the tutorial sends him, stars or not.
    if (!here || !there ||
        !(fare.intro
              ? travel::Listed(*there, caller.currentCity, now)
              : travel::Reachable(*there, caller.currentCity, Stars(db_, caller.account),
                                  travel::Opened(db_, caller.account, caller.currentCity), now)) ||
        !Offers(*here, *there, transport)) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // A ticket he was shown as free is not sold to him for coins.
    if (claim == "1" && !fare.intro) {
      // The reverse is allowed: a client that sends "0" for the city and transport of its intro
      // ticket still gets it free.
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // Gives the player a clear code; without this check the unique index would make the insert
    // below fail. It comes before the coins are touched.
    if (UnusedTicket(db_, caller.account)) {
      refusal = kCodeTicketUnused;
      return;
    }
    const std::int64_t price = fare.paid;
    const auto wallet =
        db_.Query("SELECT coins FROM wallets WHERE account_id = ?", {caller.account});
    // A missing wallet counts as 0 coins, which is still enough for a fare of 0.
    const std::int64_t coins = wallet.empty() ? 0 : Number(wallet[0], "coins");
    if (coins < price) {
      refusal = kCodeShortOfCoins;
      return;
    }
    // A free fare leaves both the wallet and the city's "spent" counter alone.
    if (price > 0) {
      db_.Execute("UPDATE wallets SET coins = coins - ? WHERE account_id = ?",
                  {price, caller.account});
      // The spending is credited to the city he is leaving, not to the destination.
      RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "spent", price);
    }
    // Uses up the intro ticket at purchase, not at departure. FreeIntroTicket finds this row from
    // then on, so later fares from this city carry their normal price.
    if (fare.intro)
      db_.Execute(
          "INSERT INTO intro_tickets_taken (account_id, from_city_id, taken_at) VALUES (?, ?, ?)",
          {caller.account, *from, now});
    // Stores the coins paid, not the full price, and fixes the departure now: bought at 1000 with
    // a wait of 300, it leaves at 1300. A later change to the city's wait does not move it.
    ticketId =
        Number(db_.Query("INSERT INTO travel_tickets (account_id, from_city_id, "
                         "to_city_id, travel_type_id, purchase_coins, intro, "
                         "purchased_at, departs_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                         "RETURNING id",
                         {caller.account, *from, *to, *type, price,
                          std::int64_t{fare.intro ? 1 : 0}, now, now + Wait(*there, transport)})
                   .at(0),
               "id");
  });
  if (refusal) return Refuse(*refusal);
  Json reply = Envelope(Json{{"ticket_id", ticketId}});
  // The id is repeated at the top level of the reply, beside the one handed to Envelope.
  reply["ticket_id"] = ticketId;
  return JsonReply(reply);
}

Reply TravelScripts::PurchasePrio(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto id = NumberField(call, "t", 1, kMaxTicketId);
  if (!id) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  std::int64_t left = 0;
  db_.Transaction([&] {
    const auto ticket = UnusedTicket(db_, caller.account, *id);
    // A missing ticket, one already departed and one with priority bought all come to 0 and are
    // refused below, so priority can't be paid for twice.
    const std::int64_t price = ticket ? PrioPrice(SecondsLeft(*ticket, now)) : 0;
    if (price < 1) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    const auto wallet =
        db_.Query("SELECT tickets FROM ticket_wallets WHERE account_id = ?", {caller.account});
    // No wallet row counts as 0 tickets, which is short of any price that gets this far, as that
    // is at least 1.
    const std::int64_t tickets = wallet.empty() ? 0 : Number(wallet[0], "tickets");
    if (tickets < price) {
      refusal = kCodeShortOfTickets;
      return;
    }
    db_.Execute("UPDATE ticket_wallets SET tickets = tickets - ? WHERE account_id = ?",
                {price, caller.account});
    RewardScripts::AddCityCounter(db_, caller.account, caller.currentCity, "tickets_spent", price);
    // From here on SecondsLeft gives 0 for this ticket, which lets Travel go ahead at once. The
    // price paid is kept on the row.
    db_.Execute(
        "UPDATE travel_tickets SET purchased_prio = 1, prio_tickets = ? WHERE id = ? AND "
        "account_id = ?",
        {price, *id, caller.account});
    // The balance was read in this same transaction, so it needs no second query: 5 tickets less a
    // price of 2 answers 3.
    left = tickets - price;
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"tickets", left}});
}

Reply TravelScripts::Travel(const ScriptCall& call) {
  auto found = Registered(accounts_, call);
  if (auto* refusal = std::get_if<Reply>(&found)) return std::move(*refusal);
  const auto& caller = std::get<AccountScripts::Caller>(found);
  const auto id = NumberField(call, "ut", 1, kMaxTicketId);
  const auto to = NumberField(call, "c", 1, CityScripts::kMaxCityId);
  if (!id || !to) return Refuse(AccountScripts::kCodeBadFields);
  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  std::string scene;
  db_.Transaction([&] {
    // A ticket once used is no longer found, so a repeated call is refused and the trip is not
    // counted twice. Both ends must match too: the destination he names and the city he stands in.
    const auto ticket = UnusedTicket(db_, caller.account, *id);
    if (!ticket || Number(*ticket, "to_city_id") != *to ||
        Number(*ticket, "from_city_id") != caller.currentCity) {
      refusal = AccountScripts::kCodeNotAllowed;
      return;
    }
    // Departure at the exact second is allowed: with departs_at 1300, the call is refused at 1299
    // and passes at 1300.
    if (SecondsLeft(*ticket, now) > 0) {
      refusal = kCodeNotDeparted;
      return;
    }
    // Copied out because the reply is built after the transaction, when the ticket row is gone.
    scene = Text(*ticket, "city_name");
    // Counted before the ticket is marked used, which the count also reads.
    travel::CountTrip(db_, caller.account);
    // On a first trip CountTrip stores 0 + 1 = 1. Had the ticket been marked used before it ran,
    // it would have found one trip already and stored 2.
    db_.Execute("UPDATE travel_tickets SET used_at = ? WHERE id = ?", {now, *id});
    db_.Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?", {*to, caller.account});
    // Records the departure city as well, since TotalTravels takes one off the number of visited
    // cities for the place he started from. A city he has been to before keeps its first visit
    // time.
    for (const std::int64_t city : {caller.currentCity, *to})
      db_.Execute(
          "INSERT OR IGNORE INTO visited_cities (account_id, city_id, visited_at) VALUES (?, ?, ?)",
          {caller.account, city, now});
    // His history of used tickets stays bounded, whatever he travels.
    db_.Execute(
        "DELETE FROM travel_tickets WHERE account_id = ? AND used_at IS NOT NULL AND id NOT IN "
        "(SELECT id FROM travel_tickets WHERE account_id = ? AND used_at IS NOT NULL "
        "ORDER BY id DESC LIMIT ?)",
        {caller.account, caller.account, kKeptUsedTickets});
  });
  if (refusal) return Refuse(*refusal);
  return Done(Json{{"scene_name", scene}, {"location_id", *to}});
}

}  // namespace backend
