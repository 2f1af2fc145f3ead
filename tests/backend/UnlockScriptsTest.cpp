// The two shortcuts to a city as a player in Rome (6) uses them: opening a
// locked city early for tickets and flying to an open one now for coins,
// each at the server's price, once per request id, in one transaction,
// ending in a flight ticket ready at once that "travel.php" takes him on.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/TravelScripts.h"
#include "backend/UnlockScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::TravelScripts;
using backend::UnlockScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Around Rome: Lisbon open (100 coins now), Athens in early access,
// Reykjavik coming soon, New York 8 tickets early once a test puts it
// behind 20 stars (LockNewYork).
constexpr const char* kRome = "6";
constexpr const char* kLisbon = "1";
constexpr const char* kAthens = "7";
constexpr const char* kReykjavik = "9";
constexpr const char* kNewYork = "88";

class UnlockScriptsTest : public job_player::JobPlayerTest {
 protected:
  std::string Player(const std::string& key, std::int64_t coins, std::int64_t tickets,
                     std::int64_t stars = 0) {
    const std::string uid = Registered(key, kRome);
    const std::int64_t account = AccountOf(uid);
    auto& db = server_.Db();
    db.Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) ON CONFLICT(account_id) DO "
        "UPDATE SET coins = excluded.coins",
        {account, coins});
    db.Execute("UPDATE ticket_wallets SET tickets = ? WHERE account_id = ?", {tickets, account});
    db.Execute("UPDATE accounts SET stars = ? WHERE id = ?", {stars, account});
    return uid;
  }
  std::int64_t Count(const std::string& uid, const char* sql) {
    return server_.Db().Query(sql, {AccountOf(uid)}).at(0)["n"].get<std::int64_t>();
  }
  std::int64_t Coins(const std::string& uid) {
    return Count(uid, "SELECT coins AS n FROM wallets WHERE account_id = ?");
  }
  std::int64_t Tickets(const std::string& uid) {
    return Count(uid, "SELECT tickets AS n FROM ticket_wallets WHERE account_id = ?");
  }
  std::int64_t HeldTickets(const std::string& uid) {
    return Count(uid, "SELECT COUNT(*) AS n FROM travel_tickets WHERE account_id = ?");
  }
  Json City(const std::string& uid, const std::string& id) {
    const Answer a = Call(TravelScripts::kGlobeScript, uid);
    for (const auto& row : a.json["data"]["locations"])
      if (std::to_string(row["id"].get<std::int64_t>()) == id) return row;
    return Json();
  }
};

TEST_F(UnlockScriptsTest, EachShortcutTakesTheServersPriceForTheCitiesItServes) {
  struct Case {
    const char* what;
    const char* script;
    const char* city;
    std::int64_t coins, tickets, stars;
    bool success;
    int code;
    std::int64_t coinsAfter, ticketsAfter;
  };
  const char* unlock = UnlockScripts::kUnlockScript;
  const char* vip = UnlockScripts::kVipScript;
  const int kNo = AccountScripts::kCodeNotAllowed;
  const int kShort = UnlockScripts::kCodeShort;
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  const Case cases[] = {
      {"unlock, tickets exactly the price", unlock, kNewYork, 0, 8, 0, true, 0, 0, 0},
      {"unlock, a ticket short", unlock, kNewYork, 0, 7, 0, true, kShort, 0, 7},
      {"unlock a city his stars open", unlock, kNewYork, 0, 50, 20, false, kNo, 0, 50},
      {"unlock a city open to all", unlock, kLisbon, 0, 50, 0, false, kNo, 0, 50},
      {"unlock a city coming soon", unlock, kReykjavik, 0, 50, 0, false, kNo, 0, 50},
      {"unlock a city in early access", unlock, kAthens, 0, 50, 0, false, kNo, 0, 50},
      {"unlock a city that is not there", unlock, "999", 0, 50, 0, false, kNo, 0, 50},
      {"fly now, coins exactly the price", vip, kLisbon, 100, 0, 0, true, 0, 0, 0},
      {"fly now, a coin short", vip, kLisbon, 99, 0, 0, true, kShort, 99, 0},
      {"fly now to a city his stars open", vip, kNewYork, 500, 0, 20, true, 0, 200, 0},
      {"fly now to a locked city", vip, kNewYork, 500, 0, 19, false, kNo, 500, 0},
      {"fly now to his own city", vip, kRome, 500, 0, 0, false, kNo, 500, 0},
      {"fly now to a city coming soon", vip, kReykjavik, 500, 0, 99, false, kNo, 500, 0},
      {"fly now to a city in early access", vip, kAthens, 500, 0, 0, false, kNo, 500, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string uid = Player("device-" + std::to_string(n++), c.coins, c.tickets, c.stars);
    // The price the client might send decides nothing.
    const Answer a = Call(c.script, uid, {{"i", c.city}, {"p", "0"}, {"price", "0"}});
    EXPECT_EQ(Success(a), c.success) << a.body;
    EXPECT_EQ(Code(a), c.code) << a.body;
    EXPECT_EQ(Coins(uid), c.coinsAfter);
    EXPECT_EQ(Tickets(uid), c.ticketsAfter);
    EXPECT_EQ(HeldTickets(uid), c.success && c.code == 0 ? 1 : 0);
  }
}

// The unlocked city is open to him from then on, and its ticket flies him
// there at once.
TEST_F(UnlockScriptsTest, AnUnlockOpensTheCityAndItsTicketFliesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  const std::string uid = Player("unlocker", 0, 20);
  EXPECT_EQ(City(uid, kNewYork)["unlocked"], 0);
  const Answer a = Call(UnlockScripts::kUnlockScript, uid, {{"i", kNewYork}, {"rid", "a1"}});
  ASSERT_TRUE(Success(a)) << a.body;
  ASSERT_TRUE(a.json["data"].is_number_integer()) << a.body;
  const std::int64_t ticket = a.json["data"].get<std::int64_t>();
  EXPECT_EQ(City(uid, kNewYork)["unlocked"], 1);
  // The same request again runs once; a new one finds the city open.
  EXPECT_EQ(Call(UnlockScripts::kUnlockScript, uid, {{"i", kNewYork}, {"rid", "a1"}}).body, a.body);
  EXPECT_EQ(Tickets(uid), 12);
  // While the ticket waits unused, neither shortcut sells another.
  ExpectRefused(Call(UnlockScripts::kVipScript, uid, {{"i", kLisbon}}),
                UnlockScripts::kCodeTicketHeld, "a ticket held");

  const Answer trip = Call(TravelScripts::kTravelScript, uid,
                           {{"ut", std::to_string(ticket)}, {"c", kNewYork}, {"t", "1"}});
  ASSERT_TRUE(Success(trip)) << trip.body;
  EXPECT_EQ(trip.json["data"]["location_id"], 88);
  ExpectRefused(Call(UnlockScripts::kUnlockScript, uid, {{"i", kNewYork}, {"rid", "a2"}}),
                AccountScripts::kCodeNotAllowed, "open already");
  // Back in Rome he may fly to it now for coins, as to any open city.
  server_.Db().Execute("UPDATE accounts SET current_city_id = 6 WHERE id = ?", {AccountOf(uid)});
  server_.Db().Execute("DELETE FROM visited_cities WHERE account_id = ?", {AccountOf(uid)});
  server_.Db().Execute("UPDATE wallets SET coins = 300 WHERE account_id = ?", {AccountOf(uid)});
  EXPECT_TRUE(Success(Call(UnlockScripts::kVipScript, uid, {{"i", kNewYork}})));
  EXPECT_EQ(Coins(uid), 0);
}

TEST_F(UnlockScriptsTest, BadFieldsAndStrangersAreRefusedWithNothingWritten) {
  const std::string uid = Player("careful", 1000, 50);
  for (const char* script : {UnlockScripts::kUnlockScript, UnlockScripts::kVipScript}) {
    SCOPED_TRACE(script);
    for (const char* bad : {"", "x", "-1", "0", "1e3", "99999999999999999999"})
      ExpectRefused(Call(script, uid, {{"i", bad}}), AccountScripts::kCodeBadFields, bad);
    ExpectRefused(Call(script, uid), AccountScripts::kCodeBadFields, "no city");
    const Answer stranger = Call(script, "123456789", {{"i", kLisbon}});
    EXPECT_FALSE(Success(stranger)) << stranger.body;
  }
  EXPECT_EQ(Coins(uid), 1000);
  EXPECT_EQ(Tickets(uid), 50);
  EXPECT_EQ(HeldTickets(uid), 0);
}

}  // namespace
