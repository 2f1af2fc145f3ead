#pragma once
// What the travel scripts share about cities and prices: which transports
// go from one city to another, which cities a player may reach, his free
// intro ticket, what his travel cards take off a price, and his trips.
// Each runs inside the caller's transaction.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "backend/Database.h"

namespace backend::travel {

inline constexpr int kFlight = 1;
inline constexpr int kTrain = 2;
inline constexpr int kBoat = 3;
inline constexpr int kBus = 4;

// Transport numbers to the column prefix of the seeded travel data.
inline constexpr std::array<const char*, 5> kTransportColumn = {"", "flight", "train", "boat",
                                                                "bus"};

// Every city with its travel data, fewest stars first; one of them.
std::vector<Database::Row> Cities(Database& db);
std::optional<Database::Row> City(Database& db, std::int64_t id);

// The full price and the wait of going to that city by that transport.
std::int64_t Price(const Database::Row& city, int type);
std::int64_t Wait(const Database::Row& city, int type);

// A flight anywhere, a train or bus on one continent and no island, a boat
// between docks.
bool Offers(const Database::Row& from, const Database::Row& to, int type);

std::int64_t Stars(Database& db, std::int64_t account);
// The cities he has been to, his current one among them.
std::set<std::int64_t> Visited(Database& db, std::int64_t account, std::int64_t current);
// Those and the ones he opened early.
std::set<std::int64_t> Opened(Database& db, std::int64_t account, std::int64_t current);

bool EarlyAccessOnly(const Database::Row& city, std::int64_t now);
// Not his own, not coming soon, not held back for early access.
bool Listed(const Database::Row& to, std::int64_t current, std::int64_t now);
// Listed and open to him by his stars or `opened`.
bool Reachable(const Database::Row& to, std::int64_t current, std::int64_t stars,
               const std::set<std::int64_t>& opened, std::int64_t now);

struct IntroTicket {
  std::int64_t to = 0;
  int type = 0;
};
// The one free ticket from his city, while he has made no trip, holds the
// quest it belongs to and has not taken it.
std::optional<IntroTicket> FreeIntroTicket(Database& db, std::int64_t account, std::int64_t from);

// The percent his travel cards take off that transport's price: the best
// card he owns, 0 without one.
std::int64_t Discount(Database& db, std::int64_t account, int type);
// The price less the discount, the saving rounded down.
std::int64_t Discounted(std::int64_t price, std::int64_t discount);

// What a ticket there by that transport costs him: the full price, and
// what he pays, nothing for his intro ticket, else the price less his card.
struct Fare {
  std::int64_t price = 0;
  std::int64_t paid = 0;
  bool intro = false;
};
Fare FareOf(Database& db, std::int64_t account, const Database::Row& to, int type,
            const std::optional<IntroTicket>& intro);

// The trips he has made.
std::int64_t TotalTravels(Database& db, std::int64_t account);
void CountTrip(Database& db, std::int64_t account);

// Creates the table of trip counts.
void CreateTables(Database& db);

}  // namespace backend::travel
