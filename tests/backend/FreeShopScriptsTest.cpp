// The free card's claim on the server: its own amount, once per interval.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/FreeShopScripts.h"
#include "backend/RewardScripts.h"

namespace {

using backend::AccountScripts;
using backend::FreeShopScripts;
using backend::RewardScripts;
using raw_post::Answer;
using raw_post::Success;

// Claims run through the server's scripts against a clock the tests move by hand, starting at this
// second. A player is registered first, then claims, and the balance is read back through the
// currency script, so the claim's answer and the stored wallet are checked against each other.
// Time stands still unless a test changes now_, which makes the interval's edges exact to the
// second.
constexpr std::int64_t kStart = 1709546400;

class FreeShopScriptsTest : public raw_post::ScriptTest {
 protected:
  FreeShopScriptsTest() : ScriptTest(kStart) {}

  // NewDevice alone leaves the account unregistered, and a claim from it is refused; the
  // quickstart login completes the registration.
  std::string Player(const std::string& key = "device-A") {
    std::string uid = NewDevice(key);
    const Answer a = Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return uid;
  }
  nlohmann::json Currency(const std::string& uid) {
    return Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}}).json["data"];
  }
};

TEST_F(FreeShopScriptsTest, AClaimPaysTheServersCoinsOncePerIntervalAndAnswersTheNewTotals) {
  const std::string uid = Player();
  // Totals are compared with this reading, so the test does not depend on what a new account
  // starts with.
  const nlohmann::json before = Currency(uid);
  // The client's word on the amount is not asked for and not taken.
  const Answer first = Call(FreeShopScripts::kClaimScript, uid, {{"a", "100000"}});
  ASSERT_TRUE(Success(first)) << first.body;
  // The amount is written out instead of taken from kFreeCoins, so a change to the payout fails
  // here.
  EXPECT_EQ(first.json["data"]["coins"], before["coins"].get<std::int64_t>() + 250);
  EXPECT_EQ(first.json["data"]["tickets"], before["tickets"]);
  EXPECT_EQ(Currency(uid)["coins"], first.json["data"]["coins"]);

  // Offsets count from the first claim, not from the step before. The refusal one second short of
  // the interval is followed by a payment exactly on it, which shows that a refused claim does not
  // restart the wait.
  const struct {
    std::int64_t after;
    bool paid;
  } steps[] = {{1, false},
               {FreeShopScripts::kFreeIntervalSeconds - 1, false},
               {FreeShopScripts::kFreeIntervalSeconds, true}};
  std::int64_t coins = first.json["data"]["coins"];
  const std::int64_t claimedAt = now_;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.after);
    now_ = claimedAt + s.after;
    const Answer a = Call(FreeShopScripts::kClaimScript, uid);
    if (s.paid) {
      ASSERT_TRUE(Success(a)) << a.body;
      coins += FreeShopScripts::kFreeCoins;
    } else {
      ExpectRefused(a, FreeShopScripts::kCodeTooEarly, "too early");
    }
    // Checked after refusals too, where coins has not moved and the wallet must not have either.
    EXPECT_EQ(Currency(uid)["coins"], coins);
  }
}

TEST_F(FreeShopScriptsTest, ARetriedClaimRunsOnceAndStrangersAreRefused) {
  const std::string unregistered = NewDevice("device-new");
  const std::string uid = Player();
  const std::int64_t before = Currency(uid)["coins"];
  const Answer a = Call(FreeShopScripts::kClaimScript, uid, {{"rid", "77aa"}});
  ASSERT_TRUE(Success(a)) << a.body;
  // The clock has not moved, so a second real claim would be refused as too early; an identical
  // body shows the repeated request id got the first answer again.
  EXPECT_EQ(Call(FreeShopScripts::kClaimScript, uid, {{"rid", "77aa"}}).body, a.body);
  EXPECT_EQ(Currency(uid)["coins"], before + FreeShopScripts::kFreeCoins);
  // No device was created for this id, so it fails on the session, before registration matters.
  ExpectRefused(Call(FreeShopScripts::kClaimScript, "987654"), AccountScripts::kCodeBadSession,
                "stranger");
  ExpectRefused(Call(FreeShopScripts::kClaimScript, unregistered),
                AccountScripts::kCodeNotRegistered, "unregistered");
}

}  // namespace
