/*
 * Holds the rules that the travel scripts share, so that what a player is shown and what he is
 * sold come from the same calculations. City rows come from one joined query and are passed on to
 * the price, wait and access checks, which need no further query for them. FareOf brings together
 * the price, the intro ticket and the card discount. TotalTravels feeds back into this: one trip
 * made ends the free intro ticket. CountTrip must run before the trip is recorded elsewhere,
 * because it builds on that same total.
 */
#include "backend/TravelRules.h"

#include <algorithm>
#include <string>
#include <utility>

#include "backend/AccountScripts.h"
#include "backend/UnlockScripts.h"

namespace backend::travel {
namespace {

// One row a player: his trips since the count began.
constexpr const char* kTripsTable = R"(CREATE TABLE IF NOT EXISTS travel_counts (
         account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
         trips INTEGER NOT NULL CHECK (trips >= 0)))";

// The aliases are the names the row readers ask for, so a renamed alias breaks Price, Wait or the
// access checks. The inner join leaves out a city without a travel row.
const char* kCityTravelColumns =
    "SELECT c.id AS id, c.name AS name, c.country AS country, t.continent AS continent, "
    "t.has_docks AS has_docks, t.is_island AS is_island, t.stars_required AS stars_required, "
    "t.coming_soon AS coming_soon, t.early_access_ends AS early_access_ends, "
    "t.unlock_price AS unlock_price, t.travel_now_price AS travel_now_price, "
    "t.airport_code AS airport_code, "
    "t.flight_price AS flight_price, t.train_price AS train_price, t.boat_price AS boat_price, "
    "t.bus_price AS bus_price, t.flight_wait AS flight_wait, t.train_wait AS train_wait, "
    "t.boat_wait AS boat_wait, t.bus_wait AS bus_wait "
    "FROM city_travel t JOIN cities c ON c.id = t.city_id";

// Reads the first row's column "n", which each query passed here must name; no row counts as 0.
std::int64_t One(Database& db, const char* sql, const Database::Values& values) {
  const auto rows = db.Query(sql, values);
  return rows.empty() ? 0 : Number(rows[0], "n");
}

}  // namespace

void CreateTables(Database& db) { db.Execute(kTripsTable); }

std::vector<Database::Row> Cities(Database& db) {
  // The id breaks ties between cities with equal stars, which keeps the order stable from call to
  // call.
  return db.Query(std::string(kCityTravelColumns) + " ORDER BY t.stars_required, c.id");
}

std::optional<Database::Row> City(Database& db, std::int64_t id) {
  auto rows = db.Query(std::string(kCityTravelColumns) + " WHERE c.id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return std::move(rows[0]);
}

std::int64_t Price(const Database::Row& city, int type) {
  // Type 3 reads "boat_price". A type above 4 makes at() throw, so callers must pass a transport
  // number from 1 to 4.
  return Number(city, (std::string(kTransportColumn.at(type)) + "_price").c_str());
}

std::int64_t Wait(const Database::Row& city, int type) {
  return Number(city, (std::string(kTransportColumn.at(type)) + "_wait").c_str());
}

bool Offers(const Database::Row& from, const Database::Row& to, int type) {
  switch (type) {
    case kFlight:
      return true;
    case kTrain:
    case kBus:
      // Both ends must be off an island and on the same continent; one island end rules out train
      // and bus alike.
      return Number(from, "is_island") == 0 && Number(to, "is_island") == 0 &&
             Number(from, "continent") == Number(to, "continent");
    case kBoat:
      return Number(from, "has_docks") != 0 && Number(to, "has_docks") != 0;
    default:
      return false;
  }
}

std::int64_t Stars(Database& db, std::int64_t account) {
  return One(db, "SELECT stars AS n FROM accounts WHERE id = ?", {account});
}

std::set<std::int64_t> Visited(Database& db, std::int64_t account, std::int64_t current) {
  // Starts with the current city because a player who has not travelled yet may have no visit
  // rows.
  std::set<std::int64_t> cities{current};
  for (const auto& row :
       db.Query("SELECT city_id FROM visited_cities WHERE account_id = ?", {account}))
    cities.insert(Number(row, "city_id"));
  return cities;
}

std::set<std::int64_t> Opened(Database& db, std::int64_t account, std::int64_t current) {
  std::set<std::int64_t> cities = Visited(db, account, current);
  cities.merge(UnlockScripts::Unlocked(db, account));
  return cities;
}

bool EarlyAccessOnly(const Database::Row& city, std::int64_t now) {
  // The end moment itself is open: with an end of 1000, the city is held back at 999 and free at
  // 1000.
  return Number(city, "early_access_ends") > now;
}

bool Listed(const Database::Row& to, std::int64_t current, std::int64_t now) {
  return Number(to, "id") != current && Number(to, "coming_soon") == 0 && !EarlyAccessOnly(to, now);
}

bool Reachable(const Database::Row& to, std::int64_t current, std::int64_t stars,
               const std::set<std::int64_t>& opened, std::int64_t now) {
  // Stars and opened cities replace each other, but neither gets past Listed: a coming-soon city
  // stays closed to a player who opened it.
  return Listed(to, current, now) &&
         (stars >= Number(to, "stars_required") || opened.count(Number(to, "id")) > 0);
}

std::optional<IntroTicket> FreeIntroTicket(Database& db, std::int64_t account, std::int64_t from) {
  if (TotalTravels(db, account) > 0) return std::nullopt;
  // Needs an intro row for the departure city whose quest the player has and has not completed.
  // The taken mark is kept by departure city, so it blocks the ticket even when the bought one is
  // still unused and no trip has been counted.
  const auto rows = db.Query(
      "SELECT i.to_city_id AS to_city_id, i.travel_type_id AS travel_type_id FROM intro_tickets "
      "i JOIN user_quests q ON q.account_id = ? AND q.quest_id = i.quest_id AND q.completed_at "
      "IS NULL WHERE i.from_city_id = ? AND NOT EXISTS (SELECT 1 FROM intro_tickets_taken WHERE "
      "account_id = ? AND from_city_id = ?)",
      {account, from, account, from});
  if (rows.empty()) return std::nullopt;
  return IntroTicket{Number(rows[0], "to_city_id"),
                     static_cast<int>(Number(rows[0], "travel_type_id"))};
}

std::int64_t Discount(Database& db, std::int64_t account, int type) {
  // Cards do not add up: with cards of 10 and 25 percent for one transport, 25 applies. An item
  // whose amount has dropped to 0 no longer counts.
  const std::int64_t best = One(db,
                                "SELECT MAX(i.travel_discount) AS n FROM granted_items g JOIN "
                                "items i ON i.id = g.item_id WHERE g.account_id = ? AND "
                                "g.amount > 0 AND i.travel_type_id = ?",
                                {account, std::int64_t{type}});
  // The limits keep the amount paid between 0 and the full price, whatever percent an item
  // carries.
  return std::clamp<std::int64_t>(best, 0, 100);
}

std::int64_t Discounted(std::int64_t price, std::int64_t discount) {
  // Integer division rounds the saving down, in the game's favour: a price of 99 at 10 percent
  // saves 990 / 100 = 9 and costs 90.
  return price - price * discount / 100;
}

Fare FareOf(Database& db, std::int64_t account, const Database::Row& to, int type,
            const std::optional<IntroTicket>& intro) {
  Fare fare;
  fare.price = Price(to, type);
  // Both city and transport must match, so a free flight does not make the bus to the same city
  // free.
  fare.intro = intro && intro->to == Number(to, "id") && intro->type == type;
  fare.paid = fare.intro ? 0 : Discounted(fare.price, Discount(db, account, type));
  return fare;
}

std::int64_t TotalTravels(Database& db, std::int64_t account) {
  // A player who travelled before the count began has his used tickets and
  // the cities he went between to show for it.
  const std::int64_t counted =
      One(db, "SELECT trips AS n FROM travel_counts WHERE account_id = ?", {account});
  const std::int64_t used = One(
      db, "SELECT COUNT(*) AS n FROM travel_tickets WHERE account_id = ? AND used_at IS NOT NULL",
      {account});
  const std::int64_t cities =
      One(db, "SELECT COUNT(*) AS n FROM visited_cities WHERE account_id = ?", {account});
  // Each source can fall short, so the highest wins. Visits include the city he started from,
  // hence the minus one: no count, 2 used tickets and 4 visited cities give max(0, 2, 3) = 3. With
  // no visits the -1 loses to the count.
  return std::max({counted, used, cities - 1});
}

void CountTrip(Database& db, std::int64_t account) {
  // Stores the whole total plus one instead of raising the stored count, so trips known just from
  // tickets or visits are carried over. A player with no count row and a total of 3 gets 4, and
  // later deletion of old tickets can't lower it.
  const std::int64_t before = TotalTravels(db, account);
  db.Execute(
      "INSERT INTO travel_counts (account_id, trips) VALUES (?, ?) ON CONFLICT(account_id) DO "
      "UPDATE SET trips = excluded.trips",
      {account, before + 1});
}

}  // namespace backend::travel
