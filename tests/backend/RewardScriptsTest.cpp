// The reward scripts as the game client calls them: signed form posts over
// real HTTP from a bare libcurl client.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/GuitarScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::GuitarScripts;
using backend::RewardScripts;
using Json = nlohmann::json;

// Drives the reward scripts through a fixture that owns one in-process server and a clock the
// tests move by hand. A typical test registers a device, writes a credit straight into the
// database, posts the change and compares the reply with an exact total. Order matters: NewDevice
// comes before Credit, which finds the account through the device's uid, and a credit is recorded
// before the gain it covers is posted. Refusals still arrive with HTTP status 200, so the tests
// tell them apart by the "code" in the JSON body.
constexpr std::int64_t kDay = 86400;
// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;

using raw_post::Answer;

using raw_post::Code;
using raw_post::Success;

class RewardScriptsTest : public raw_post::ScriptTest {
 protected:
  RewardScriptsTest() : ScriptTest(kStart) {}

  // Gives 0 when no device row matches. The uid has to be a decimal number: std::stoll throws on
  // anything else, including the empty string NewDevice returns after a failed registration.
  std::int64_t Account(const std::string& uid) {
    const auto rows =
        server_.Db().Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid)});
    return rows.empty() ? 0 : rows[0]["account_id"].get<std::int64_t>();
  }
  // What a deciding script would record before the gain is posted.
  void Credit(const std::string& uid, const std::string& kind, std::int64_t amount) {
    // Writes to the database without a post, dated with the test clock as it stands now, so a test
    // that moves now_ first gets a later credit.
    RewardScripts::RecordCredit(server_.Db(), Account(uid), kind, amount, "test", now_);
  }
};

// Table-driven: the same loop covers strangers with well-formed fields and a known device with bad
// ones, so each row has a single reason to be refused.
TEST_F(RewardScriptsTest, EveryScriptRefusesUnknownDevicesAndBadFields) {
  const std::string uid = NewDevice("device-A");
  struct Case {
    const char* script;
    const char* field;
    const char* value;
    int code;
  };
  // The bad-session rows carry usable values, which leaves the device as the cause. The 23-digit
  // number does not fit 64 bits and must come back as a bad field, not wrap round to some valid
  // amount.
  const Case cases[] = {
      {RewardScripts::kAddCoinsScript, "c", "10", AccountScripts::kCodeBadSession},
      {RewardScripts::kGrantItemScript, "i", "3", AccountScripts::kCodeBadSession},
      {GuitarScripts::kRemoveTimeScript, "minutes", "15", AccountScripts::kCodeBadSession},
      {RewardScripts::kVideoRewardScript, "", "", AccountScripts::kCodeBadSession},
      {RewardScripts::kUserCurrencyScript, "", "", AccountScripts::kCodeBadSession},
      {RewardScripts::kAddCoinsScript, "c", "", AccountScripts::kCodeBadFields},
      {RewardScripts::kAddCoinsScript, "c", "0", AccountScripts::kCodeBadFields},
      {RewardScripts::kAddCoinsScript, "c", "12abc", AccountScripts::kCodeBadFields},
      {RewardScripts::kAddCoinsScript, "c", "1000001", AccountScripts::kCodeBadFields},
      {RewardScripts::kAddCoinsScript, "c", "99999999999999999999999",
       AccountScripts::kCodeBadFields},
      {RewardScripts::kGrantItemScript, "i", "0", AccountScripts::kCodeBadFields},
      {RewardScripts::kGrantItemScript, "i", "-4", AccountScripts::kCodeBadFields},
      {RewardScripts::kGrantItemScript, "i", "x", AccountScripts::kCodeBadFields},
  };
  for (const auto& c : cases) {
    // The expected code also picks the caller: bad-session rows post as 987654, which was not
    // registered here, the others as device-A.
    const bool unknown = c.code == AccountScripts::kCodeBadSession;
    Fields fields;
    // An empty field name in the table means the script is called with no field of its own.
    if (*c.field) fields.emplace_back(c.field, c.value);
    ExpectRefused(Call(c.script, unknown ? "987654" : uid, fields), c.code,
                  std::string(c.script) + " " + c.field + "=" + c.value);
  }
  // A call that names no device at all reaches the script, which knows nobody.
  for (const char* script : {RewardScripts::kAddCoinsScript, RewardScripts::kGrantItemScript,
                             GuitarScripts::kRemoveTimeScript, RewardScripts::kVideoRewardScript,
                             RewardScripts::kUserCurrencyScript}) {
    // Naming the type Fields picks the overload that adds neither uid nor session. The three
    // fields go to every script in the list, so the one it reads is present and the missing uid
    // decides.
    ExpectRefused(Call(script, Fields{{"c", "10"}, {"i", "3"}, {"minutes", "15"}}),
                  AccountScripts::kCodeUnknownUser, std::string(script) + " without uid");
  }
  // Nothing was stored by any refusal.
  for (const char* table :
       {"wallets", "granted_items", "guitar_cases", "guitar_videos", "video_rewards"})
    EXPECT_TRUE(server_.Db().Query(std::string("SELECT * FROM ") + table).empty()) << table;
}

TEST_F(RewardScriptsTest, CoinTotalNeverDropsBelowZero) {
  const std::string uid = NewDevice("device-A");
  // 101 is the sum of the two gains this user posts, 100 here and 1 at the end; the spends in
  // between are not part of it.
  Credit(uid, RewardScripts::kCreditCoins, 101);
  const Answer first = Call(RewardScripts::kAddCoinsScript, uid, {{"c", "100"}});
  // A refusal ends the test here, because the next line indexes a const json, where a missing key
  // is undefined behaviour.
  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(first.json["data"]["coins"], 100);
  const Answer spend = Call(RewardScripts::kAddCoinsScript, uid, {{"c", "-60"}});
  ASSERT_TRUE(Success(spend)) << spend.body;
  EXPECT_EQ(spend.json["data"]["coins"], 40);
  // Spending more than is there is refused and leaves the total.
  ExpectRefused(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "-41"}}),
                RewardScripts::kCodeNotEnoughCoins, "overspend");
  // Reaching exactly 0 shows two things: the refused -41 took nothing from the 40, and spending
  // the whole total is allowed.
  EXPECT_EQ(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "-40"}}).json["data"]["coins"], 0);
  // A new device starts at zero and cannot spend at all; totals are per user.
  const std::string other = NewDevice("device-B");
  // The credit is recorded but not yet posted, so the refusal below shows that a credit alone
  // cannot be spent.
  Credit(other, RewardScripts::kCreditCoins, 5);
  ExpectRefused(Call(RewardScripts::kAddCoinsScript, other, {{"c", "-1"}}),
                RewardScripts::kCodeNotEnoughCoins, "empty wallet");
  EXPECT_EQ(Call(RewardScripts::kAddCoinsScript, other, {{"c", "5"}}).json["data"]["coins"], 5);
  // 0 + 1 = 1 for the first user; a shared total would have given 6.
  EXPECT_EQ(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "1"}}).json["data"]["coins"], 1);
}

TEST_F(RewardScriptsTest, TicketChangesAreBoundedAndNeverOverspend) {
  const std::string uid = NewDevice("device-A");
  // Covers the two large gains in the table exactly: 20 + 10000.
  Credit(uid, RewardScripts::kCreditTickets, 10020);
  struct Case {
    const char* change;
    int code;             // 0 = stored
    std::int64_t result;  // the total after a stored change, or the tickets missing
  };
  // The rows run in order against one wallet, so moving one changes the results after it. The
  // total goes 20, 15, then -16 is one ticket short and leaves 15, then 0. The bad values leave 0,
  // and the last row brings 10000, which also shows that the bound on a single change is
  // inclusive.
  const Case cases[] = {
      {"20", 0, 20},
      {"-5", 0, 15},
      {"-16", RewardScripts::kCodeNotEnoughTickets, 1},
      {"-15", 0, 0},
      {"-1", RewardScripts::kCodeNotEnoughTickets, 1},
      {"0", AccountScripts::kCodeBadFields, 0},
      {"", AccountScripts::kCodeBadFields, 0},
      {"+3", AccountScripts::kCodeBadFields, 0},
      {"2.5", AccountScripts::kCodeBadFields, 0},
      {"10001", AccountScripts::kCodeBadFields, 0},
      {"-10001", AccountScripts::kCodeBadFields, 0},
      {"99999999999999999999999", AccountScripts::kCodeBadFields, 0},
      {"10000", 0, 10000},
  };
  for (const auto& c : cases) {
    const Answer a = Call(RewardScripts::kAddTicketsScript, uid, {{"t", c.change}});
    const std::string what = std::string("t=") + c.change;
    if (c.code == 0) {
      ASSERT_TRUE(Success(a)) << what << " " << a.body;
      EXPECT_EQ(a.json["data"]["tickets"], c.result) << what;
    } else if (c.code == RewardScripts::kCodeNotEnoughTickets) {
      // The client's popup shows the missing tickets from "data".
      EXPECT_EQ(Code(a), c.code) << what << " " << a.body;
      // Here "data" is the bare number of missing tickets, not an object with totals: 16 wanted
      // with 15 there gives 1.
      EXPECT_EQ(a.json["data"], c.result) << what;
    } else {
      ExpectRefused(a, c.code, what);
    }
  }
  // Only the caller's own total moved; a new player starts with none.
  const std::string other = NewDevice("device-B");
  const Answer spend = Call(RewardScripts::kAddTicketsScript, other, {{"t", "-3"}});
  EXPECT_EQ(Code(spend), RewardScripts::kCodeNotEnoughTickets) << spend.body;
  // With a total of 0, all 3 tickets asked for are missing.
  EXPECT_EQ(spend.json["data"], 3);
  EXPECT_EQ(Call(RewardScripts::kUserCurrencyScript, other, {{"tbe", "0"}}).json["data"]["tickets"],
            0);
  EXPECT_EQ(Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}}).json["data"]["tickets"],
            10000);
}

TEST_F(RewardScriptsTest, TicketTotalHasACeilingAndUnknownCallersChangeNothing) {
  const std::string uid = NewDevice("device-A");
  // 10 is more than the 1 + 2 + 1 posted below, so the refusal of 2 comes from the ceiling and not
  // from a credit that ran out.
  Credit(uid, RewardScripts::kCreditTickets, 10);
  // This first gain creates the wallet row; without it the UPDATE below would match nothing.
  ASSERT_TRUE(Success(Call(RewardScripts::kAddTicketsScript, uid, {{"t", "1"}})));
  // Has no WHERE clause, which is fine while device-A's wallet is the single row.
  server_.Db().Execute("UPDATE ticket_wallets SET tickets = ?", {RewardScripts::kMaxTickets - 1});
  ExpectRefused(Call(RewardScripts::kAddTicketsScript, uid, {{"t", "2"}}),
                AccountScripts::kCodeBadFields, "past the ceiling");
  // From one below the ceiling, 2 would pass it by one and is refused, while 1 lands on it and is
  // stored.
  EXPECT_EQ(Call(RewardScripts::kAddTicketsScript, uid, {{"t", "1"}}).json["data"]["tickets"],
            RewardScripts::kMaxTickets);
  ExpectRefused(Call(RewardScripts::kAddTicketsScript, "987654", {{"t", "5"}}),
                AccountScripts::kCodeBadSession, "unknown device");
  ExpectRefused(Call(RewardScripts::kAddTicketsScript, Fields{{"t", "5"}}),
                AccountScripts::kCodeUnknownUser, "without uid");
  // Still one row: neither stranger's call created a wallet.
  EXPECT_EQ(server_.Db().Query("SELECT * FROM ticket_wallets").size(), 1u);
}

TEST_F(RewardScriptsTest, ARetriedTicketChangeRunsOnce) {
  const std::string uid = NewDevice("device-A");
  // Enough for both posts of 4, so a second run would show up as a total of 8 instead of being
  // refused for lack of credit.
  Credit(uid, RewardScripts::kCreditTickets, 8);
  const char* rid = "0123456789abcdef0123456789abcdef";
  const Answer first = Call(RewardScripts::kAddTicketsScript, uid, {{"t", "4"}, {"rid", rid}});
  ASSERT_TRUE(Success(first)) << first.body;
  // The whole body is compared: a retry with the same "rid" must get the first reply again.
  EXPECT_EQ(Call(RewardScripts::kAddTicketsScript, uid, {{"t", "4"}, {"rid", rid}}).body,
            first.body);
  // A replayed reply could hide a second change, so the stored total is read as well: 4, not 8.
  EXPECT_EQ(Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}}).json["data"]["tickets"],
            4);
}

TEST_F(RewardScriptsTest, TotalsFollowTheWalletAndTheStartValues) {
  const std::string uid = NewDevice("device-A");
  // Before the quick start: no game day, nothing in the wallet.
  Answer before = Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}});
  ASSERT_TRUE(Success(before)) << before.body;
  EXPECT_EQ(before.json["data"]["trekvale_day"], 0);
  EXPECT_EQ(before.json["data"]["coins"], 0);
  ASSERT_TRUE(Success(Call("login_quickstart.php", uid,
                           {{"sc", "1"}, {"start_city", "6"}, {"start_energy", "40"}})));
  Credit(uid, RewardScripts::kCreditCoins, 250);
  Credit(uid, RewardScripts::kCreditTickets, 12);
  ASSERT_TRUE(Success(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "250"}})));
  ASSERT_TRUE(Success(Call(RewardScripts::kAddTicketsScript, uid, {{"t", "12"}})));
  // Takes effect at once, since the server's clock reads now_ at each call.
  now_ += 86400;
  Answer after = Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}});
  ASSERT_TRUE(Success(after)) << after.body;
  // One day after the quick start the day is 2, so the starting day counts as 1 and 0 stands for
  // not started.
  EXPECT_EQ(after.json["data"]["trekvale_day"], 2);
  EXPECT_EQ(after.json["data"]["coins"], 250);
  EXPECT_EQ(after.json["data"]["tickets"], RewardScripts::kStartTickets + 12);
  EXPECT_EQ(after.json["data"]["energy"], 40);
}

// Tickets and boosters he gained before registering stay; the start stock
// comes on top of them, once however often he registers.
TEST_F(RewardScriptsTest, TheStartStockAddsToWhatHeHadBeforeRegisteringAndComesOnce) {
  const std::string uid = NewDevice("device-A");
  Credit(uid, RewardScripts::kCreditTickets, 4);
  Credit(uid, "freeze", 3);
  ASSERT_TRUE(Success(Call(RewardScripts::kAddTicketsScript, uid, {{"t", "4"}})));
  ASSERT_TRUE(Success(Call(RewardScripts::kAddBoostersScript, uid, {{"b", "freeze"}, {"a", "3"}})));
  // The second round is the point of the test: adding the stock again would give 4 plus twice
  // kStartTickets.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(Success(Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}})));

  const Answer a = Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}});
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["data"]["tickets"], 4 + RewardScripts::kStartTickets);
  std::map<std::string, std::int64_t> boosters;
  for (const auto& b : a.json["data"]["boosters"]) boosters[b["booster_type"]] = b["boosters"];
  // Checked before the loop below, because operator[] inserts a zero entry for a type the reply
  // left out and would hide the gap in the count.
  EXPECT_EQ(boosters.size(), std::size(RewardScripts::kBoosterTypes)) << a.body;
  for (const char* type : RewardScripts::kBoosterTypes)
    EXPECT_EQ(boosters[type],
              RewardScripts::kStartBoosters + (type == std::string("freeze") ? 3 : 0))
        << type;
}

TEST_F(RewardScriptsTest, CoinTotalHasACeiling) {
  const std::string uid = NewDevice("device-A");
  // Stored directly: reaching the ceiling by posts would take a thousand calls.
  Credit(uid, RewardScripts::kCreditCoins, 10);
  // Creates the wallet row that the UPDATE then lifts to one below the ceiling.
  ASSERT_TRUE(Success(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "1"}})));
  server_.Db().Execute("UPDATE wallets SET coins = ?", {RewardScripts::kMaxCoins - 1});
  ExpectRefused(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "2"}}),
                AccountScripts::kCodeBadFields, "past the ceiling");
  EXPECT_EQ(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "1"}}).json["data"]["coins"],
            RewardScripts::kMaxCoins);
}

TEST_F(RewardScriptsTest, RewardsTheClientMightClaimTwicePayOnce) {
  const std::string uid = NewDevice("device-A");
  // The video's gift is granted once a day per user.
  EXPECT_TRUE(Success(Call(RewardScripts::kGrantItemScript, uid, {{"i", "7"}})));
  ExpectRefused(Call(RewardScripts::kGrantItemScript, uid, {{"i", "7"}}),
                RewardScripts::kCodeAlreadyGiven, "item again");
  // A different code from the repeated item: nothing was given before, but no credit stands behind
  // item 90 either.
  ExpectRefused(Call(RewardScripts::kGrantItemScript, uid, {{"i", "90"}}),
                RewardScripts::kCodeNoCredit, "a diploma item no job earned");
  const std::string other = NewDevice("device-B");
  EXPECT_TRUE(Success(Call(RewardScripts::kGrantItemScript, other, {{"i", "7"}})));

  // The gift stood for today's film; the film pays once a day, again the
  // next day.
  ExpectRefused(Call(RewardScripts::kVideoRewardScript, uid), RewardScripts::kCodeAlreadyGiven,
                "film after the gift");
  // Moves to 10:00 UTC on the next day, when the gift of the first day no longer blocks the film.
  now_ += kDay;
  EXPECT_TRUE(Success(Call(RewardScripts::kVideoRewardScript, uid)));
  // Six hours on is 16:00 UTC, still the same calendar day.
  now_ += kDay / 4;
  ExpectRefused(Call(RewardScripts::kVideoRewardScript, uid), RewardScripts::kCodeAlreadyGiven,
                "film again the same day");
  // The other user's film pays although the first user has already taken his today.
  EXPECT_TRUE(Success(Call(RewardScripts::kVideoRewardScript, other)));
}

}  // namespace
