// The key chests on the server: the state it hands out, a key only for a
// chance it dealt, and a full chest that pays its own rewards once and
// starts the next after the seeded wait.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "QuestionGameTest.h"
#include "backend/ChestScripts.h"
#include "backend/CityScripts.h"
#include "backend/HotelScripts.h"
#include "backend/QuestionGameScripts.h"

namespace {

using backend::ChestScripts;
using backend::Fields;
using question_game::Json;
using raw_post::Answer;
using raw_post::Success;

// The seeded chest: three keys, then four hours until the next.
constexpr std::int64_t kGoal = 3;
// In seconds, 4 * 3600, the unit in which next_start_seconds is reported and now_ is moved.
constexpr std::int64_t kWait = 14400;

// Plays through the scripts with Call and goes to server_.Db() directly to set keys without
// earning them or to read columns the replies do not show.
class ChestScriptsTest : public question_game::QuestionGameTest {
 protected:
  Answer Chest(const std::string& uid) { return Call(ChestScripts::kChestScript, uid); }
  Answer Earned(const std::string& uid) { return Call(ChestScripts::kEarnedKeyScript, uid); }
  // Without fields the claim carries no rid and counts as a new request; two claims with the same
  // rid are one request and its retry.
  Answer Claim(const std::string& uid, Fields fields = {}) {
    return Call(ChestScripts::kClaimScript, uid, std::move(fields));
  }
  // A street question of his city served: a key chance dealt.
  void Serve(const std::string& uid) {
    // Refilled before each serving, so a test can serve many times in a row without running out of
    // energy.
    SetEnergy(uid, 100);
    const Answer a = Call(backend::QuestionGameScripts::kQuestionScript, uid,
                          {{"i", "102"}, {"it", "0"}, {"e", "1"}, {"energy", "10"}});
    // A failed ASSERT here only leaves Serve, not the test; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop there too.
    ASSERT_TRUE(Success(a)) << a.body;
  }
  // Puts keys in the chest without a dealt chance. An existing row keeps its other columns, as the
  // conflict branch updates found_keys alone.
  void SetKeys(const std::string& uid, std::int64_t keys) {
    server_.Db().Execute(
        "INSERT INTO chests (account_id, found_keys) VALUES (?, ?) ON CONFLICT(account_id) DO "
        "UPDATE SET found_keys = excluded.found_keys",
        {Account(uid), keys});
  }
  // The sql must take the account as its one parameter and name its column n. No row reads as 0,
  // the same as a row holding 0.
  std::int64_t Read(const std::string& uid, const char* sql) {
    const auto rows = server_.Db().Query(sql, {Account(uid)});
    return rows.empty() ? 0 : rows[0]["n"].get<std::int64_t>();
  }
  // One text of the four tables the chest and its rewards are kept in, for all accounts. Comparing
  // it before and after a refused call also catches a new row that holds only defaults.
  std::string Records() {
    std::string out;
    for (const char* table : {"chests", "wallets", "ticket_wallets", "granted_items"})
      out += Json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    return out;
  }
};

TEST_F(ChestScriptsTest, TheChestStateIsTheSameInTheCityDataAndItsOwnScript) {
  const std::string uid = Player();
  const Answer own = Chest(uid);
  ASSERT_TRUE(Success(own)) << own.body;
  EXPECT_EQ(own.json["data"], Json::parse(R"({
      "prefab_name": "rewardBronzeChest", "current_keys": 0, "keys": 3,
      "single_question_chance": 10, "hotel1_chance": 20, "hotel3_chance": 35,
      "hotel5_chance": 50, "job_questions_min": 3, "job_questions_max": 6,
      "next_start_seconds": 0})"));
  const Answer city = Call(backend::CityScripts::kCityDataScript, uid, {{"c", "6"}, {"tbe", "0"}});
  ASSERT_TRUE(Success(city)) << city.body;
  EXPECT_EQ(city.json["data"]["chest"], own.json["data"]);
}

// Follows one chest from empty to full. A chance is dealt only while found keys plus open chances
// stay below the goal.
TEST_F(ChestScriptsTest, AKeyTakesOneDealtChanceAndTheChancesStopAtTheMissingKeys) {
  const std::string uid = Player();
  // Taken after Player(), so that what creating him writes does not count as a change made by the
  // refusal.
  const std::string before = Records();
  ExpectRefused(Earned(uid), ChestScripts::kCodeNoChance, "no chance dealt yet");
  EXPECT_EQ(Records(), before) << "a refusal writes nothing";

  ASSERT_NO_FATAL_FAILURE(Serve(uid));
  const Answer first = Earned(uid);
  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(first.json["data"], Json::parse(R"({"current_keys": 1, "keys": 3})"));
  ExpectRefused(Earned(uid), ChestScripts::kCodeNoChance, "the chance is used");

  // Five servings deal only the two chances the missing keys need.
  for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(Serve(uid));
  // One key is found, so 3 - 1 = 2 chances stay open, however many servings there were.
  EXPECT_EQ(Read(uid, "SELECT chances AS n FROM chests WHERE account_id = ?"), kGoal - 1);
  EXPECT_TRUE(Success(Earned(uid)));
  EXPECT_TRUE(Success(Earned(uid)));
  // No chance is left here either, yet the code is kCodeNotCollecting: a full chest is reported
  // ahead of a missing chance.
  ExpectRefused(Earned(uid), ChestScripts::kCodeNotCollecting, "a full chest");
  EXPECT_EQ(Chest(uid).json["data"]["current_keys"], kGoal);
}

TEST_F(ChestScriptsTest, AHotelDayDealsOneChanceWhenARoomHoldsAKey) {
  struct Case {
    const char* what;
    std::int64_t chance;
    bool key;
  } cases[] = {{"every roll is under a sure chance", 100, true},
               {"no roll is under no chance", 0, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three hotel chances get the same value, so the outcome depends neither on the hotel he
    // has nor on the random roll.
    server_.Db().Execute(
        "UPDATE chest_rules SET hotel1_chance = ?, hotel3_chance = ?, hotel5_chance = ?",
        {c.chance, c.chance, c.chance});
    // A new player for each case, as a key or a used day of the first case would otherwise carry
    // over to the second.
    const std::string uid = Player("device-" + std::to_string(n++));
    // Asked for twice on the same day: the second call must not deal a second chance.
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(Success(Call(backend::HotelScripts::kHotelInfoScript, uid, {{"c", "6"}})));
    }
    if (c.key) {
      EXPECT_TRUE(Success(Earned(uid))) << "the day's key";
    }
    ExpectRefused(Earned(uid), ChestScripts::kCodeNoChance, "one chance a day");
  }
}

TEST_F(ChestScriptsTest, AFullChestPaysItsTierOnceAndTheNextStartsAfterTheWait) {
  const std::string uid = Player();
  // Balances are read first and compared by difference later, so the test does not depend on what
  // a new player starts with.
  const std::int64_t coins = Currency(uid)["coins"].get<std::int64_t>();
  const std::int64_t tickets = Currency(uid)["tickets"].get<std::int64_t>();
  ExpectRefused(Claim(uid), ChestScripts::kCodeNotFull, "no keys");
  // One key below the goal, the closest a claim can come and still be refused.
  SetKeys(uid, kGoal - 1);
  const std::string before = Records();
  ExpectRefused(Claim(uid), ChestScripts::kCodeNotFull, "a key missing");
  EXPECT_EQ(Records(), before) << "a refusal pays nothing";
  SetKeys(uid, kGoal);

  const Fields rid{{"rid", "00112233445566778899aabbccddeeff"}};
  const Answer a = Claim(uid, rid);
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(Claim(uid, rid).body, a.body) << "a retried claim gets its reply";
  // With no rid this is a new claim, and it meets the next chest, which holds no keys.
  ExpectRefused(Claim(uid), ChestScripts::kCodeNotFull, "the second claim");

  ASSERT_EQ(a.json["rewards"].size(), 3u) << a.body;
  EXPECT_EQ(a.json["rewards"][0], Json::parse(R"({"type": "COINS", "amount": 100})"));
  EXPECT_EQ(a.json["rewards"][1], Json::parse(R"({"type": "TICKETS", "amount": 1})"));
  EXPECT_EQ(a.json["rewards"][2]["type"], "ITEM");
  EXPECT_EQ(a.json["rewards"][2]["name"], "Energy drink");
  EXPECT_NE(a.json["rewards"][2]["image_url"].get<std::string>(), "");
  // Three claims came after the chest was full, but the balance grew by 100 once.
  EXPECT_EQ(Currency(uid)["coins"], coins + 100) << "paid once";
  EXPECT_EQ(Currency(uid)["tickets"], tickets + 1);
  // The bronze tier's item, the energy drink.
  EXPECT_EQ(Read(uid, "SELECT amount AS n FROM granted_items WHERE account_id = ? AND item_id = 5"),
            1);

  const Json& next = a.json["data"];
  EXPECT_EQ(next["prefab_name"], "rewardSilverChest");
  EXPECT_EQ(next["current_keys"], 0);
  // The clock has not moved since the claim, so the whole wait is still ahead.
  EXPECT_EQ(next["next_start_seconds"], kWait);
  // No chance is dealt while the next chest waits.
  ASSERT_NO_FATAL_FAILURE(Serve(uid));
  ExpectRefused(Earned(uid), ChestScripts::kCodeNotCollecting, "the chest has not started");
  // Moves the clock to the exact end of the wait; the chest counts as started at that second, not
  // one later.
  now_ += kWait;
  EXPECT_EQ(Chest(uid).json["data"]["next_start_seconds"], 0);
  // The code is now kCodeNoChance instead of kCodeNotCollecting: the chest collects again, but the
  // serving made during the wait was not saved up for it.
  ExpectRefused(Earned(uid), ChestScripts::kCodeNoChance, "the waiting serving dealt none");
}

}  // namespace
