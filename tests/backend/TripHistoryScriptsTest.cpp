// The travel history as the server reads it for a player: his own used
// tickets only, in the order he travelled them, the newest ones when there
// are more than it tells, and nothing for a caller it does not know.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/TravelScripts.h"
#include "backend/TripHistoryScripts.h"

namespace {

using backend::AccountScripts;
using backend::TravelScripts;
using backend::TripHistoryScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

constexpr std::int64_t kRome = 6;
constexpr std::int64_t kLisbon = 1;
constexpr std::int64_t kKyoto = 2;

class TripHistoryScriptsTest : public job_player::JobPlayerTest {
 protected:
  Json Legs(const std::string& uid, backend::Fields more = {}) {
    const Answer a = Call(TripHistoryScripts::kTripScript, uid, std::move(more));
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() && a.json["data"].is_object() ? a.json["data"]["tickets"] : Json();
  }
  // A ticket of his; used at `usedAt`, or unused without it.
  void Ticket(const std::string& uid, std::int64_t from, std::int64_t to, int type,
              std::optional<std::int64_t> usedAt) {
    server_.Db().Execute(
        "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
        "purchase_coins, intro, purchased_at, departs_at, used_at) VALUES (?, ?, ?, ?, 0, 0, 0, "
        "0, ?)",
        {AccountOf(uid), from, to, type,
         usedAt ? backend::Database::Value(*usedAt) : backend::Database::Value(nullptr)});
  }
  static Json Leg(int type, std::int64_t from, std::int64_t to) {
    return Json{{"travel_type_id", type}, {"from_location_id", from}, {"to_location_id", to}};
  }
};

TEST_F(TripHistoryScriptsTest, HisOwnUsedTicketsInTheOrderHeTravelled) {
  const std::string uid = Registered("device-A", "6");
  const std::string other = Registered("device-B", "6");
  EXPECT_EQ(Legs(uid), Json::array()) << "no trip yet";

  // Travelled Rome -> Lisbon by bus, then back by train; the later trip
  // holds the older ticket id (bought first, used last).
  Ticket(uid, kLisbon, kRome, 2, 200);
  Ticket(uid, kRome, kLisbon, 4, 100);
  Ticket(uid, kRome, kKyoto, 1, std::nullopt);
  Ticket(other, kRome, kKyoto, 1, 50);
  // What the client sends beside his session decides nothing.
  const Json legs = Legs(uid, {{"uid_of", std::to_string(AccountOf(other))}});
  EXPECT_EQ(legs, Json::array({Leg(4, kRome, kLisbon), Leg(2, kLisbon, kRome)}));
  EXPECT_EQ(Legs(other), Json::array({Leg(1, kRome, kKyoto)}));
}

// A trip through the travel scripts is a leg; the record keeps his newest
// legs, as many as the history tells, however often he travels.
TEST_F(TripHistoryScriptsTest, ATripIsALegAndTheNewestLegsAreKept) {
  const std::string uid = Registered("device-A", "6");
  const std::int64_t older = TripHistoryScripts::kMaxLegs + 5;
  for (std::int64_t i = 0; i < older; ++i) Ticket(uid, kRome, kLisbon, 4, i);
  // A ticket to Lisbon ready to go, used by the trip itself.
  server_.Db().Execute(
      "INSERT INTO travel_tickets (account_id, from_city_id, to_city_id, travel_type_id, "
      "purchase_coins, intro, purchased_at, departs_at) VALUES (?, ?, ?, 3, 0, 0, 0, 0)",
      {AccountOf(uid), kRome, kLisbon});
  const std::int64_t ticket =
      server_.Db().Query("SELECT MAX(id) AS id FROM travel_tickets")[0]["id"].get<std::int64_t>();
  const Answer trip = Call(TravelScripts::kTravelScript, uid,
                           {{"ut", std::to_string(ticket)}, {"c", std::to_string(kLisbon)}});
  ASSERT_TRUE(Success(trip)) << trip.body;

  const Json legs = Legs(uid);
  ASSERT_EQ(legs.size(), static_cast<size_t>(TripHistoryScripts::kMaxLegs));
  EXPECT_EQ(legs.back(), Leg(3, kRome, kLisbon)) << "the trip just made comes last";
  const auto kept = server_.Db().Query(
      "SELECT COUNT(*) AS n FROM travel_tickets WHERE account_id = ? AND used_at IS NOT NULL",
      {AccountOf(uid)});
  EXPECT_EQ(kept[0]["n"].get<std::int64_t>(), TravelScripts::kKeptUsedTickets);
}

TEST_F(TripHistoryScriptsTest, NoDeviceOrAWrongSessionIsRefused) {
  const std::string uid = Registered("device-A", "6");
  ExpectRefused(Call(TripHistoryScripts::kTripScript, backend::Fields{}),
                AccountScripts::kCodeUnknownUser, "without uid");
  ExpectRefused(Call(TripHistoryScripts::kTripScript, uid, {{"st", "00"}}),
                AccountScripts::kCodeBadSession, "another's session");
}

}  // namespace
