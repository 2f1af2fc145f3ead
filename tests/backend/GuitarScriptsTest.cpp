// The street guitar as the client calls it: the wait runs on the server's
// clock, a claim pays the server's rewards only once it is over, and a
// video takes the server's minutes off it, a few times a day.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/GuitarScripts.h"
#include "backend/RewardScripts.h"

namespace {

using backend::GuitarScripts;
using raw_post::Answer;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
constexpr std::int64_t kDay = 86400;

class GuitarScriptsTest : public raw_post::ScriptTest {
 protected:
  GuitarScriptsTest() : ScriptTest(kStart) {}

  void SetUp() override {
    uid_ = NewDevice("device-A");
    account_ = server_.Db()
                   .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
                   .at(0)["account_id"]
                   .get<std::int64_t>();
  }
  std::int64_t Total(const char* table, const char* column) {
    const auto rows = server_.Db().Query(
        std::string("SELECT ") + column + " AS n FROM " + table + " WHERE account_id = ?",
        {account_});
    return rows.empty() ? 0 : rows[0]["n"].get<std::int64_t>();
  }
  std::int64_t Left() {
    const Answer a = Call(GuitarScripts::kGuitarScript, uid_);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json["data"]["next_guitar_claim_left"].get<std::int64_t>();
  }
  std::string uid_;
  std::int64_t account_ = 0;
};

TEST_F(GuitarScriptsTest, AClaimPaysOnlyOnceTheWaitIsOver) {
  // A first case is ready at once.
  EXPECT_EQ(Left(), 0);
  const Answer first = Call(GuitarScripts::kClaimScript, uid_);
  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(first.json["data"], nlohmann::json::parse(R"([{"type":"COINS","amount":25}])"));
  EXPECT_EQ(Total("wallets", "coins"), 25);
  const std::int64_t wait = GuitarScripts::kLadder[0].waitSeconds;
  EXPECT_EQ(Left(), wait);

  // Before the wait ends the claim is refused and pays nothing.
  now_ += wait - 1;
  ExpectRefused(Call(GuitarScripts::kClaimScript, uid_), GuitarScripts::kCodeNotReady,
                "a claim a second early");
  EXPECT_EQ(Total("wallets", "coins"), 25);
  EXPECT_EQ(Left(), 1);
  now_ += 1;
  ASSERT_TRUE(Success(Call(GuitarScripts::kClaimScript, uid_)));
  EXPECT_EQ(Total("wallets", "coins"), 50);
  EXPECT_EQ(Left(), wait);
}

TEST_F(GuitarScriptsTest, ABetterGuitarPaysMoreAndWaitsLess) {
  const Answer start = Call(GuitarScripts::kGuitarScript, uid_);
  EXPECT_EQ(start.json["data"]["next_item_id"], GuitarScripts::kLadder[1].item);
  server_.Db().Execute(
      "INSERT INTO granted_items (account_id, item_id, granted_at) VALUES (?, ?, 0)",
      {account_, GuitarScripts::kLadder[2].item});
  const Answer top = Call(GuitarScripts::kGuitarScript, uid_);
  ASSERT_TRUE(Success(top)) << top.body;
  // The top of the ladder has no next guitar.
  EXPECT_FALSE(top.json["data"].contains("next_item_id")) << top.body;
  EXPECT_FALSE(top.json["data"].contains("next_image_url")) << top.body;
  const std::int64_t tickets = Total("ticket_wallets", "tickets");
  const Answer claim = Call(GuitarScripts::kClaimScript, uid_);
  ASSERT_TRUE(Success(claim)) << claim.body;
  EXPECT_EQ(claim.json["data"].size(), 2u) << claim.body;
  EXPECT_EQ(Total("wallets", "coins"), GuitarScripts::kLadder[2].coins);
  EXPECT_EQ(Total("ticket_wallets", "tickets"), tickets + GuitarScripts::kLadder[2].tickets);
  EXPECT_EQ(Left(), GuitarScripts::kLadder[2].waitSeconds);
}

TEST_F(GuitarScriptsTest, AVideoTakesTheServersMinutesAFewTimesADay) {
  // No wait runs: nothing to take off.
  ExpectRefused(Call(GuitarScripts::kRemoveTimeScript, uid_, {{"minutes", "15"}}),
                GuitarScripts::kCodeNotWaiting, "a video with the case ready");
  ASSERT_TRUE(Success(Call(GuitarScripts::kClaimScript, uid_)));
  const std::int64_t wait = GuitarScripts::kLadder[0].waitSeconds;
  // Whatever minutes the client names, the server takes its own 15.
  for (const char* minutes : {"15", "600", "-30", "lots"}) {
    const Answer a = Call(GuitarScripts::kRemoveTimeScript, uid_, {{"minutes", minutes}});
    ASSERT_TRUE(Success(a)) << minutes << " " << a.body;
    EXPECT_EQ(a.json["data"]["minutes"], 15) << minutes;
  }
  EXPECT_EQ(Left(), wait - 4 * 900);
  ASSERT_TRUE(Success(Call(GuitarScripts::kRemoveTimeScript, uid_, {{"minutes", "15"}})));
  ExpectRefused(Call(GuitarScripts::kRemoveTimeScript, uid_, {{"minutes", "15"}}),
                GuitarScripts::kCodeNoVideosLeft, "a sixth video on one day");
  EXPECT_EQ(Left(), wait - 5 * 900);
  // A new UTC day brings new videos; a wait never goes below zero.
  now_ += kDay - wait;
  ASSERT_TRUE(Success(Call(GuitarScripts::kClaimScript, uid_)));
  now_ += wait - 600;
  const Answer last = Call(GuitarScripts::kRemoveTimeScript, uid_, {{"minutes", "15"}});
  ASSERT_TRUE(Success(last)) << last.body;
  EXPECT_EQ(last.json["data"]["next_guitar_claim_left"], 0);
  EXPECT_EQ(Left(), 0);
}

}  // namespace
