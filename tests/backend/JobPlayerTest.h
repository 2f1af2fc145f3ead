#pragma once
// Registered players of the job scripts as the client makes them, and the
// reads of what the server stored for them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "LockedCity.h"
#include "ScriptTest.h"
#include "backend/RewardScripts.h"

namespace job_player {

// 2024-03-04 10:00:00 UTC: game day 1.
inline constexpr std::int64_t kStart = 1709546400;
// Seconds of a whole play before its save: past what a person needs for
// any seeded job's ceiling at the fastest pace the server pays (the
// locksmith's 1500 at 2 a lock, four locks a second, takes 188).
inline constexpr std::int64_t kWholePlay = 200;

class JobPlayerTest : public raw_post::ScriptTest {
 protected:
  JobPlayerTest() : ScriptTest(kStart) {}

  // A player registered by the quick start in the city; `more` goes along
  // with the quick start's fields.
  std::string Registered(const std::string& key, const std::string& city,
                         backend::Fields more = {}) {
    std::string uid = NewDevice(key);
    backend::Fields fields{{"sc", "1"}, {"start_city", city}};
    for (auto& field : more) fields.push_back(std::move(field));
    const raw_post::Answer a = Call("login_quickstart.php", uid, std::move(fields));
    EXPECT_TRUE(raw_post::Success(a)) << a.body;
    return uid;
  }
  std::int64_t AccountOf(const std::string& uid) {
    return server_.Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
        .at(0)["account_id"]
        .get<std::int64_t>();
  }
  // Puts New York behind 20 stars in this test's world, for a test of a
  // locked city (the seed opens it to everyone).
  void LockNewYork() {
    ASSERT_TRUE(testing_support::LockNewYork(server_.Db())) << "the seed has no New York";
  }
  nlohmann::json Currency(const std::string& uid) {
    const raw_post::Answer a =
        Call(backend::RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}});
    EXPECT_TRUE(raw_post::Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : nlohmann::json();
  }
};

}  // namespace job_player
