#pragma once
// Players of the question games as the client calls their scripts, and
// reads of what the server stored for them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/QuestionGameScripts.h"
#include "backend/RewardScripts.h"

namespace question_game {

using Json = nlohmann::json;

// 2024-03-04 10:00:00 UTC.
inline constexpr std::int64_t kStart = 1709546400;
inline constexpr std::int64_t kStartCity = 6;  // 67 quiz questions, five street questions
inline constexpr std::int64_t kSmallCity = 1;  // two of each

class QuestionGameTest : public raw_post::ScriptTest {
 protected:
  QuestionGameTest() : ScriptTest(kStart) {}

  // A registered player in the start city.
  std::string Player(const std::string& key = "device-A") {
    std::string uid = NewDevice(key);
    const raw_post::Answer a =
        Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}});
    EXPECT_TRUE(raw_post::Success(a)) << a.body;
    return uid;
  }
  std::int64_t Account(const std::string& uid) {
    return server_.Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)})
        .at(0)["account_id"]
        .get<std::int64_t>();
  }
  void MoveTo(const std::string& uid, std::int64_t city) {
    server_.Db().Execute("UPDATE accounts SET current_city_id = ? WHERE id = ?",
                         {city, Account(uid)});
  }
  void SetEnergy(const std::string& uid, std::int64_t energy) {
    server_.Db().Execute("UPDATE accounts SET energy = ? WHERE id = ?", {energy, Account(uid)});
  }
  Json Currency(const std::string& uid) {
    const raw_post::Answer a =
        Call(backend::RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}});
    EXPECT_TRUE(raw_post::Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  std::int64_t Credit(const std::string& uid, const std::string& kind) {
    return backend::RewardScripts::CreditLeft(server_.Db(), Account(uid), kind);
  }
  // The rows of the tables these scripts write, to show a refusal wrote
  // nothing.
  std::string Stored() {
    std::string out;
    for (const char* table :
         {"question_reports", "city_diplomas", "city_diploma_runs", "street_servings", "credits",
          "wallets", "ticket_wallets", "city_counters", "shop_payments", "energy_clocks"})
      out += Json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    out += Json(server_.Db().Query("SELECT energy FROM accounts")).dump();
    return out;
  }
};

}  // namespace question_game
