// The achievements as the server keeps them: statistics are his own
// counters summed over his cities, the list marks only his own claims, and
// a claim the client sends again with its request id pays once.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/AchievementScripts.h"

namespace {

using backend::AccountScripts;
using backend::AchievementScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

constexpr const char* kRome = "6";
constexpr const char* kRid = "00112233445566778899aabbccddeeff";
constexpr const char* kOtherRid = "ffeeddccbbaa99887766554433221100";

class AchievementScriptsTest : public job_player::JobPlayerTest {
 protected:
  std::string Player(const std::string& key) { return Registered(key, kRome); }
  void SetCounter(const std::string& uid, int city, const std::string& counter,
                  std::int64_t value) {
    server_.Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
        {AccountOf(uid), city, counter, value});
  }
  Json List(const std::string& uid) {
    const Answer a = Call(AchievementScripts::kAchievementsScript, uid, {});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json::array();
  }
  static const Json* Entry(const Json& list, int id) {
    for (const Json& e : list)
      if (e["id"] == id) return &e;
    return nullptr;
  }
  std::int64_t Coins(const std::string& uid) { return Currency(uid)["coins"].get<std::int64_t>(); }
};

TEST_F(AchievementScriptsTest, HisStatisticsAreHisCountersOverAllHisCities) {
  const std::string uid = Player("counted");
  SetCounter(uid, 6, "jobs", 2);
  SetCounter(uid, 2, "jobs", 3);
  SetCounter(Player("someone-else"), 6, "jobs", 40);
  const Answer stats = Call(AchievementScripts::kStatsScript, uid, {});
  ASSERT_TRUE(Success(stats)) << stats.body;
  EXPECT_EQ(stats.json["data"]["jobs"], 5) << "both cities, not the other player's";
  EXPECT_EQ(stats.json["data"]["stars"], 0);

  // The list a fresh player reads: nothing claimed, every goal one he can
  // reach, and the texts a row shows.
  const Json list = List(uid);
  ASSERT_FALSE(list.empty());
  for (const Json& e : list) {
    EXPECT_TRUE(e["completed"].is_null()) << e.dump();
    EXPECT_GE(e["achievement_value"].get<int>(), 1) << e.dump();
    EXPECT_TRUE(e["gc_achievement_id"].is_string() && e["gpg_achievement_id"].is_string());
    EXPECT_FALSE(e["name"].get<std::string>().empty());
  }
  EXPECT_EQ(list.size() % 2, 1u) << "the seed leaves the list's last row alone";
}

TEST_F(AchievementScriptsTest, AClaimSentAgainWithItsRequestIdPaysOnce) {
  const std::string uid = Player("retrier");
  const std::string other = Player("bystander");
  SetCounter(uid, 6, "jobs", 1);
  SetCounter(other, 6, "jobs", 1);
  const std::int64_t coins = Coins(uid);
  const backend::Fields claim{{"a", "1"}, {"rid", kRid}};
  const Answer first = Call(AchievementScripts::kClaimScript, uid, claim);
  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(first.json["data"]["coins_gained"], 100);
  EXPECT_EQ(Call(AchievementScripts::kClaimScript, uid, claim).body, first.body)
      << "the stored reply, not a second run";
  ExpectRefused(Call(AchievementScripts::kClaimScript, uid, {{"a", "1"}, {"rid", kOtherRid}}),
                AccountScripts::kCodeNotAllowed, "a new request for the same achievement");
  EXPECT_EQ(Coins(uid), coins + 100);

  const Json mineList = List(uid);
  const Json* mine = Entry(mineList, 1);
  ASSERT_NE(mine, nullptr);
  EXPECT_FALSE((*mine)["completed"].is_null());
  const Json theirList = List(other);
  const Json* theirs = Entry(theirList, 1);
  ASSERT_NE(theirs, nullptr);
  EXPECT_TRUE((*theirs)["completed"].is_null()) << "his claim is his own";
  EXPECT_TRUE(Success(Call(AchievementScripts::kClaimScript, other, {{"a", "1"}})))
      << "the other player still claims his";
}

}  // namespace
