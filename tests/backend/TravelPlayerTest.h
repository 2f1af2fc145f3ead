#pragma once
// Players of the travel scripts: registered in a city with coins, stars
// and a quest, buying tickets, travelling, and what of his the scripts may
// write.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/TravelScripts.h"

namespace travel_player {

using backend::Fields;
using backend::TravelScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// The seeded world around Rome (6): Lisbon by land, Mombasa by sea (the
// intro ticket by boat), Kyoto an island, Athens in early access,
// Reykjavik coming soon, New York open (a test of a locked city puts it
// behind 20 stars: LockNewYork); Washington (34) the other start city, its
// intro ticket the train to New York.
constexpr const char* kRome = "6";
constexpr const char* kLisbon = "1";
constexpr const char* kKyoto = "2";
constexpr const char* kMombasa = "3";
constexpr const char* kAthens = "7";
constexpr const char* kReykjavik = "9";
constexpr const char* kNewYork = "88";
constexpr const char* kFlight = "1";
constexpr const char* kTrain = "2";
constexpr const char* kBoat = "3";
constexpr const char* kBus = "4";

constexpr const char* kWashington = "34";
// The quests the intro tickets belong to.
constexpr std::int64_t kRomeQuest = 1;
constexpr std::int64_t kWashingtonQuest = 37;

class TravelPlayerTest : public job_player::JobPlayerTest {
 protected:
  // A player in the city; on the quest of its intro ticket unless quest is 0.
  std::string Player(const std::string& key, std::int64_t coins = 1000, std::int64_t stars = 0,
                     const std::string& city = kRome, std::int64_t quest = kRomeQuest) {
    const std::string uid = Registered(key, city);
    const std::int64_t account = AccountOf(uid);
    if (quest > 0)
      server_.Db().Execute(
          "INSERT INTO user_quests (account_id, quest_id, accepted_at) VALUES (?, ?, 0)",
          {account, quest});
    server_.Db().Execute(
        "INSERT INTO wallets (account_id, coins) VALUES (?, ?) ON CONFLICT(account_id) DO "
        "UPDATE SET coins = excluded.coins",
        {account, coins});
    server_.Db().Execute("UPDATE accounts SET stars = ? WHERE id = ?", {stars, account});
    return uid;
  }
  void SetTickets(const std::string& uid, std::int64_t tickets) {
    server_.Db().Execute("UPDATE ticket_wallets SET tickets = ? WHERE account_id = ?",
                         {tickets, AccountOf(uid)});
  }
  std::int64_t Wallet(const std::string& uid, const char* table, const char* column) {
    const auto rows = server_.Db().Query(
        std::string("SELECT ") + column + " AS n FROM " + table + " WHERE account_id = ?",
        {AccountOf(uid)});
    return rows.empty() ? 0 : rows[0]["n"].get<std::int64_t>();
  }
  std::int64_t Coins(const std::string& uid) { return Wallet(uid, "wallets", "coins"); }
  std::int64_t Tickets(const std::string& uid) { return Wallet(uid, "ticket_wallets", "tickets"); }
  Answer Buy(const std::string& uid, const std::string& to, const std::string& type,
             Fields more = {}, const std::string& from = kRome) {
    Fields fields{{"c", from}, {"d", to}, {"t", type}};
    fields.insert(fields.end(), more.begin(), more.end());
    return Call(TravelScripts::kPurchaseScript, uid, fields);
  }
  Answer Go(const std::string& uid, std::int64_t ticket, const std::string& to, Fields more = {}) {
    Fields fields{{"ut", std::to_string(ticket)}, {"c", to}, {"t", "4"}};
    fields.insert(fields.end(), more.begin(), more.end());
    return Call(TravelScripts::kTravelScript, uid, fields);
  }
  static std::int64_t TicketId(const Answer& a) {
    return a.json.is_object() && a.json["ticket_id"].is_number_integer()
               ? a.json["ticket_id"].get<std::int64_t>()
               : 0;
  }
  // His unused ticket as the ticket manager fetches it; {} when none.
  Json Active(const std::string& uid, const std::string& city = kRome) {
    const Answer a = Call(TravelScripts::kTravelTicketsScript, uid, {{"c", city}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  // Everything of his that a travel script may write.
  std::string Records(const std::string& uid) {
    const std::int64_t account = AccountOf(uid);
    std::string out;
    for (const char* table : {"travel_tickets", "wallets", "ticket_wallets", "intro_tickets_taken",
                              "visited_cities", "city_counters", "travel_counts", "granted_items"})
      out += Json(server_.Db().Query(std::string("SELECT * FROM ") + table +
                                         " WHERE account_id = ? ORDER BY rowid",
                                     {account}))
                 .dump();
    return out +
           Json(server_.Db().Query("SELECT current_city_id FROM accounts WHERE id = ?", {account}))
               .dump();
  }
  Json Pad(const std::string& uid) {
    const Answer a = Call(TravelScripts::kTravelPadScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  static Json Row(const Json& list, const std::string& id) {
    for (const auto& row : list)
      if (std::to_string(row["id"].get<std::int64_t>()) == id) return row;
    return Json();
  }
};

}  // namespace travel_player
