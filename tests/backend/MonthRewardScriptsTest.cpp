// The monthly calendar on the server: one claim a server day, at most 24 a
// month, each paying the next tile from the server's own list.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/CityScripts.h"
#include "backend/MonthRewardScripts.h"
#include "backend/RewardScripts.h"

namespace {

using backend::CityScripts;
using backend::MonthRewardScripts;
using backend::RewardScripts;
using raw_post::Answer;
using raw_post::Success;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kMarchFirst = 1709251200;  // 2024-03-01 00:00 UTC
// March has 31 days, so this is 1709251200 + 2678400 = 1711929600.
constexpr std::int64_t kAprilFirst = kMarchFirst + 31 * kDay;

// The tests move the server's clock through now_ and read the results back through the scripts, so
// they see what a client would be told.
class MonthRewardScriptsTest : public raw_post::ScriptTest {
 protected:
  // Starts at 10:00 on March 1, which leaves 14 hours of the first day for a second try. The login
  // is checked with EXPECT because gtest's ASSERT macros return from the function and cannot be
  // used in a constructor.
  MonthRewardScriptsTest() : ScriptTest(kMarchFirst + 10 * 3600) {
    uid_ = NewDevice("device-A");
    const Answer a = Call("login_quickstart.php", uid_, {{"sc", "1"}, {"start_city", "6"}});
    EXPECT_TRUE(Success(a)) << a.body;
  }
  std::int64_t Coins() {
    return Call(RewardScripts::kUserCurrencyScript, uid_, {{"tbe", "0"}}).json["data"]["coins"];
  }
  std::int64_t Tickets() {
    return Call(RewardScripts::kUserCurrencyScript, uid_, {{"tbe", "0"}}).json["data"]["tickets"];
  }
  // Asks for city 6, the city chosen at login. The key is spelled as the reply spells it, so
  // correcting the spelling here alone would break the lookup.
  bool Available() {
    const Answer a = Call(CityScripts::kCityDataScript, uid_, {{"c", "6"}, {"tbe", "0"}});
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json["data"]["month_rewards_avaliable"].get<bool>();
  }
  nlohmann::json Month() {
    const Answer a = Call(MonthRewardScripts::kGetScript, uid_);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json["data"];
  }
  std::string uid_;
};

TEST_F(MonthRewardScriptsTest, OneClaimADayPaysTheNextTileAndASecondIsRefusedUnpaid) {
  const nlohmann::json first = Month();
  EXPECT_EQ(first["claims"], 0);
  EXPECT_EQ(first["month_name"], "March");
  // The reply carries the server's time to the second, and the date of the last claim is left out
  // altogether until there is one.
  EXPECT_EQ(first["user_date"], now_.load());
  EXPECT_FALSE(first.contains("last_date_claimed"));
  ASSERT_EQ(first["rewards"].size(), static_cast<std::size_t>(MonthRewardScripts::kMaxClaims));
  // The first two tiles pay different currencies, so the balance that moves tells which tile was
  // paid.
  EXPECT_EQ(first["rewards"][0]["type"], "COINS");
  EXPECT_EQ(first["rewards"][1]["type"], "TICKETS");
  EXPECT_TRUE(Available());

  std::int64_t coins = Coins();
  const std::int64_t tickets = Tickets();
  // The client's word on the reward is not asked for and not taken.
  const Answer claim = Call(MonthRewardScripts::kClaimScript, uid_, {{"amount", "99999"}});
  ASSERT_TRUE(Success(claim)) << claim.body;
  EXPECT_EQ(claim.json["data"]["claims"], 1);
  // The expected sum comes from the list read before the claim, so a server that took the posted
  // 99999 would fail here.
  const std::int64_t paid = first["rewards"][0]["amount"];
  EXPECT_EQ(Coins(), coins + paid);
  coins += paid;

  // Later the same server day: refused, nothing paid, the button stays off.
  now_ += kDay - 10 * 3600 - 1;
  // The clock has moved 86400 - 36000 - 1 = 50399 seconds, from 10:00:00 to 23:59:59, the last
  // second of the same day.
  const Answer again = Call(MonthRewardScripts::kClaimScript, uid_);
  EXPECT_FALSE(Success(again)) << again.body;
  EXPECT_EQ(again.json["code"], MonthRewardScripts::kCodeClaimedToday);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Tickets(), tickets);
  EXPECT_EQ(Month()["claims"], 1);
  // Still the time of the paid claim; the refused one must not overwrite it.
  EXPECT_EQ(Month()["last_date_claimed"], kMarchFirst + 10 * 3600);
  EXPECT_FALSE(Available());

  // The next server day pays tile 1.
  now_ += 1;
  // One second on it is midnight, only 14 hours after the first claim. The limit therefore follows
  // the calendar day and not a span of 24 hours.
  EXPECT_TRUE(Available());
  ASSERT_TRUE(Success(Call(MonthRewardScripts::kClaimScript, uid_)));
  EXPECT_EQ(Tickets(), tickets + first["rewards"][1]["amount"].get<std::int64_t>());
  // The second tile pays tickets alone, so coins stay where the first claim left them.
  EXPECT_EQ(Coins(), coins);
}

TEST_F(MonthRewardScriptsTest, TwentyFourClaimsEndTheMonthAndTheNextMonthStartsAgain) {
  for (int day = 0; day < MonthRewardScripts::kMaxClaims; ++day) {
    ASSERT_TRUE(Success(Call(MonthRewardScripts::kClaimScript, uid_))) << day;
    // The clock moves on after the last claim too. With 24 claims from March 1, the loop ends on
    // March 25 at 10:00, a day without a claim.
    now_ += kDay;
  }
  EXPECT_FALSE(Available());
  const std::int64_t coins = Coins();
  const std::int64_t tickets = Tickets();
  const Answer over = Call(MonthRewardScripts::kClaimScript, uid_);
  // As the day is new, kCodeClaimedToday does not apply, and the refusal can come only from the
  // month's limit.
  EXPECT_EQ(over.json["code"], MonthRewardScripts::kCodeMonthDone) << over.body;
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Tickets(), tickets);
  EXPECT_EQ(Month()["claims"], MonthRewardScripts::kMaxClaims);

  // Set outright, not added to, so the time is one minute past midnight on April 1 however many
  // days the loop ran.
  now_ = kAprilFirst + 60;
  EXPECT_TRUE(Available());
  const nlohmann::json april = Month();
  EXPECT_EQ(april["claims"], 0);
  EXPECT_EQ(april["month_name"], "April");
  ASSERT_TRUE(Success(Call(MonthRewardScripts::kClaimScript, uid_)));
  // The amount is read from April's own list, since it need not equal March's.
  EXPECT_EQ(Coins(), coins + april["rewards"][0]["amount"].get<std::int64_t>());
}

}  // namespace
