// The globe monitor's counts as the server works them out: players
// playing now by their city, new and active today and the newest purchase,
// no player's own data in the reply, counts shared for a few seconds, and
// a caller without a registered session refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/GlobeMonitorScripts.h"

namespace {

using backend::AccountScripts;
using backend::GlobeMonitorScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

constexpr std::int64_t kRome = 6;
constexpr std::int64_t kLisbon = 1;
constexpr std::int64_t kDay = 86400;

class GlobeMonitorScriptsTest : public job_player::JobPlayerTest {
 protected:
  // A player in Rome whose registration check named his analytics device.
  std::string Player(const std::string& key) {
    const std::string uid = Registered(key, std::to_string(kRome));
    const Answer a = Call("check_registration.php", uid, {{"real_uid", "kd-" + key + "_ad-1"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return uid;
  }
  // His analytics device's session, begun `ago` seconds back; open unless
  // `ended`.
  void Analytics(const std::string& key, std::int64_t ago, bool ended = false) {
    server_.Db().Execute(
        "INSERT INTO kelm_sessions (device_id, advertising_id, started_at, ended_at) "
        "VALUES (?, 'ad-1', ?, ?)",
        {"kd-" + key, now_.load() - ago,
         ended ? backend::Database::Value(now_.load() - 1) : backend::Database::Value(nullptr)});
  }
  void Set(const std::string& uid, const char* column, std::int64_t value) {
    server_.Db().Execute(std::string("UPDATE accounts SET ") + column + " = ? WHERE id = ?",
                         {value, AccountOf(uid)});
  }
  Json Monitor(const std::string& uid) {
    const Answer a = Call(GlobeMonitorScripts::kMonitorScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  static std::int64_t Here(const Json& data, std::int64_t city) {
    for (const Json& l : data["locations"])
      if (l["id"] == city) return l["current_users"];
    return -1;
  }
};

TEST_F(GlobeMonitorScriptsTest, CountsThosePlayingNowInTheirCitiesAndNoPlayersData) {
  const std::string playing = Player("a");
  const std::string away = Player("b");
  Set(away, "current_city_id", kLisbon);
  Player("c");  // his session ended
  Player("d");  // his app died hours ago, the session never ended
  Analytics("a", 60);
  Analytics("a", 30);  // a second open session is still one player
  Analytics("b", 600);
  Analytics("c", 600, /*ended=*/true);
  Analytics("d", GlobeMonitorScripts::kOpenSessionSeconds + 1);
  Analytics("stranger", 60);  // an analytics device no player registered from

  const Json data = Monitor(playing);
  EXPECT_EQ(data["users_now"], 2);
  EXPECT_EQ(Here(data, kRome), 1);
  EXPECT_EQ(Here(data, kLisbon), 1);
  std::set<std::string> keys;
  for (const auto& [key, value] : data.items()) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"locations", "users_now", "new_users_today",
                                         "active_users_today", "last_purchase_id"}));
  ASSERT_TRUE(data["locations"].is_array());
  EXPECT_FALSE(data["locations"].empty());
  for (const Json& l : data["locations"]) {
    EXPECT_EQ(l.size(), 3u) << l.dump();
    EXPECT_TRUE(l["id"].is_number_integer() && l["name"].is_string() &&
                l["current_users"].is_number_integer())
        << l.dump();
  }
}

TEST_F(GlobeMonitorScriptsTest, NewActiveAndPurchaseCountsAreSharedForAFewSeconds) {
  const std::string today = Player("a");
  const std::string yesterday = Player("b");
  Set(yesterday, "registered_at", now_ - kDay);
  const std::int64_t day = backend::DayOf(now_);
  Set(today, "activity_day", day);
  Set(yesterday, "activity_day", day - 1);

  Json data = Monitor(today);
  EXPECT_EQ(data["new_users_today"], 1);
  EXPECT_EQ(data["active_users_today"], 1);
  EXPECT_EQ(data["last_purchase_id"], 0);

  server_.Db().Execute(
      "INSERT INTO shop_payments (account_id, currency, amount, paid_at) VALUES (?, 'coins', 5, ?)",
      {AccountOf(yesterday), now_.load()});
  const std::int64_t paid =
      server_.Db().Query("SELECT MAX(id) AS n FROM shop_payments")[0]["n"].get<std::int64_t>();
  now_ += GlobeMonitorScripts::kFreshSeconds - 1;
  EXPECT_EQ(Monitor(yesterday)["last_purchase_id"], 0) << "counted again within the interval";
  now_ += 1;
  data = Monitor(yesterday);
  EXPECT_EQ(data["last_purchase_id"], paid);
  EXPECT_EQ(data["users_now"], 0);
}

TEST_F(GlobeMonitorScriptsTest, RefusesCallersWithoutARegisteredSession) {
  const std::string player = Player("a");
  const std::string newcomer = NewDevice("not-registered");
  const struct {
    const char* name;
    backend::Fields fields;
    int code;
  } cases[] = {
      {"no device", {}, AccountScripts::kCodeUnknownUser},
      {"another's session",
       {{"uid", player}, {"st", Session(newcomer)}},
       AccountScripts::kCodeBadSession},
      {"not registered",
       {{"uid", newcomer}, {"st", Session(newcomer)}},
       AccountScripts::kCodeNotRegistered},
  };
  for (const auto& c : cases)
    ExpectRefused(Call(GlobeMonitorScripts::kMonitorScript, c.fields), c.code, c.name);
}

}  // namespace
