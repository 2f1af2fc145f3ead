// The older result screen's save on the server: one save per started held
// job, paid by the server's own numbers, never the client's word.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/JobEarningsScripts.h"
#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobEarningsScripts;
using backend::JobScripts;
using backend::RewardScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// The pizza baker, a starter mini game: salary 50, diploma from 30.
constexpr std::int64_t kPizza = 6;

// The helpers follow the order a play needs: register with Player, open a start with Started, then
// Save. Held must be read before the save, because a played job leaves the held list.
class JobEarningsScriptsTest : public job_player::JobPlayerTest {
 protected:
  // The key names the device, so a test that wants a second player must pass another one. City 6
  // is also the city Held asks about.
  std::string Player(const std::string& key = "device-A") { return Registered(key, "6"); }
  std::int64_t Coins(const std::string& uid) { return Currency(uid)["coins"]; }
  // His held job of the job.
  std::int64_t Held(const std::string& uid, std::int64_t job) {
    const Answer a = Call(JobScripts::kUserJobsScript, uid, {{"c", "6"}});
    for (const auto& held : a.json["data"]["jobs"])
      if (held["job_id"] == job) return held["user_job_id"];
    // ASSERT macros can't be used in a function that returns a value, so the miss is recorded and
    // 0 is returned. The save script refuses 0 as a bad field, so a test can't go on to a false
    // success.
    ADD_FAILURE() << "he holds no job " << job;
    return 0;
  }
  // Returns the id of the held record, not of the job: the start and save scripts used here both
  // take the record's id in "j".
  std::int64_t Started(const std::string& uid, std::int64_t job = kPizza) {
    const std::int64_t userJob = Held(uid, job);
    const Answer a = Call(JobScripts::kStartJobScript, uid, {{"j", std::to_string(userJob)}});
    EXPECT_TRUE(Success(a)) << a.body;
    return userJob;
  }
  Answer Save(const std::string& uid, std::int64_t userJob, const std::string& e,
              Fields more = {}) {
    // `more` is taken by value, so the caller's fields stay as they were; "j" and "e" go in front
    // of them.
    more.insert(more.begin(), {{"j", std::to_string(userJob)}, {"e", e}});
    // The clock moves before each save, a retried or refused one too. Without it the save would
    // come in the same second as the start, and the pace the server pays for could limit the sum
    // instead of the ceiling under test.
    now_ += job_player::kWholePlay;
    return Call(JobEarningsScripts::kSaveEarningsScript, uid, more);
  }
  // Writes the ownership row directly, so a test can hand out a wallet without buying it and
  // without touching the coins it counts later.
  void Grant(const std::string& uid, std::int64_t item) {
    server_.Db().Execute(
        "INSERT INTO granted_items (account_id, item_id, granted_at) VALUES (?, ?, 0)",
        {AccountOf(uid), item});
  }
  // Two dumps are compared as text to show that a refusal wrote nothing. A write to a table not
  // named here would go unnoticed, so a table that saves begin to use belongs in this list.
  std::string Stored() {
    std::string out;
    for (const char* table : {"job_starts", "user_jobs", "wallets", "credits", "city_counters"})
      out += Json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    return out;
  }
};

TEST_F(JobEarningsScriptsTest, ASaveIsTheServersCutOfTheClaimPaidOnceForTheStartedHeldJob) {
  const struct {
    const char* name;
    const char* e;
    std::int64_t earnings;
    int diploma;
  } cases[] = {
      {"a claim above the job's ceiling is cut to it", "900", 50, 1},
      {"one coin short of the diploma", "29", 29, 0},
      {"the success salary exactly", "30", 30, 1},
      {"nothing earned", "0", 0, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own player, device-0 to device-3, because a save uses up the held pizza
    // job and there would be nothing left to start.
    const std::string uid = Player("device-" + std::to_string(n++));
    const std::int64_t userJob = Started(uid);
    const std::int64_t before = Coins(uid);
    const Answer a = Save(uid, userJob, c.e);
    ASSERT_TRUE(Success(a)) << a.body;
    const Json& d = a.json["data"];
    EXPECT_EQ(d["job_id"], kPizza);
    EXPECT_EQ(d["job_level"], 1);
    EXPECT_EQ(d["max_salary"], 50);
    // This field is text, unlike the numeric max_salary above it; JSON equality tells "30" from
    // 30, so a change of type fails here.
    EXPECT_EQ(d["min_success_salary_float"], "30");
    EXPECT_EQ(d["earnings"], c.earnings);
    EXPECT_EQ(d["wallet_earnings"], 0);
    EXPECT_EQ(d["wallet_factor"], 0);
    EXPECT_EQ(d["total_earnings"], c.earnings);
    EXPECT_EQ(d["has_received_diploma"], c.diploma);
    EXPECT_EQ(d["have_wallet"], 0);
    EXPECT_EQ(d["scene_name"], "PizzaGame");
    EXPECT_EQ(d["job_name"], "Pizza baker");
    EXPECT_EQ(d["tickets_granted"], 0);
    EXPECT_EQ(Coins(uid), before + c.earnings);
    // Played, the held job is gone and its start closed: a second save pays
    // nothing.
    ExpectRefused(Save(uid, userJob, c.e), JobScripts::kCodeNoOpenStart, "again");
    EXPECT_EQ(Coins(uid), before + c.earnings);
  }
}

TEST_F(JobEarningsScriptsTest,
       BadFieldsStrangersAndJobsNotHisOrNotStartedAreRefusedAndWriteNothing) {
  // A device with a session but no quick start. It must get another code than the stranger, whose
  // session the server doesn't know at all.
  const std::string unregistered = NewDevice("device-new");
  const std::string uid = Player();
  const std::string other = Player("device-B");
  const std::int64_t mine = Started(uid);
  // The other player's start is really open, so his record is refused because of who owns it and
  // not because nothing was started.
  const std::int64_t others = Started(other);
  const std::int64_t notStarted = Held(uid, 16);
  // Taken after both starts, which write rows themselves; an earlier snapshot would differ from
  // the final one even if each refusal wrote nothing.
  const std::string stored = Stored();
  const std::string j = std::to_string(mine);
  const struct {
    Fields fields;
    const char* who;  // "" the player, "new" unregistered, "stranger" unknown session
    int code;
  } cases[] = {
      {{{"j", j}, {"e", "10"}}, "stranger", AccountScripts::kCodeBadSession},
      {{{"j", j}, {"e", "10"}}, "new", AccountScripts::kCodeNotRegistered},
      {{{"e", "10"}}, "", AccountScripts::kCodeBadFields},
      {{{"j", j}}, "", AccountScripts::kCodeBadFields},
      {{{"j", "0"}, {"e", "10"}}, "", AccountScripts::kCodeBadFields},
      {{{"j", j}, {"e", "-5"}}, "", AccountScripts::kCodeBadFields},
      {{{"j", j}, {"e", "ten"}}, "", AccountScripts::kCodeBadFields},
      {{{"j", j}, {"e", ""}}, "", AccountScripts::kCodeBadFields},
      {{{"j", std::to_string(others)}, {"e", "10"}}, "", JobScripts::kCodeNoOpenStart},
      {{{"j", std::to_string(notStarted)}, {"e", "10"}}, "", JobScripts::kCodeNoOpenStart},
      {{{"j", "999999"}, {"e", "10"}}, "", JobScripts::kCodeNoOpenStart},
  };
  for (const auto& c : cases) {
    const std::string who = c.who;
    const std::string caller = who == "stranger" ? "987654" : who == "new" ? unregistered : uid;
    std::string what = "as '" + who + "'";
    for (const auto& [k, v] : c.fields) what.append(" ").append(k).append("=").append(v);
    // Calls the script directly because Save would fill in "j" and "e", and several cases leave
    // one of them out.
    ExpectRefused(Call(JobEarningsScripts::kSaveEarningsScript, caller, c.fields), c.code, what);
  }
  EXPECT_EQ(Stored(), stored);
}

TEST_F(JobEarningsScriptsTest, ARetriedSaveRunsOnceAndTheScreensVideoIsAQuarterOfTheTotalOnce) {
  const std::string uid = Player();
  const std::int64_t userJob = Started(uid);
  const std::int64_t before = Coins(uid);
  const Answer saved = Save(uid, userJob, "42", {{"rid", "5a7e"}});
  ASSERT_TRUE(Success(saved)) << saved.body;
  // The first save closed the start, so a second run would be refused with kCodeNoOpenStart. An
  // equal body shows that the stored reply to this request id came back.
  EXPECT_EQ(Save(uid, userJob, "42", {{"rid", "5a7e"}}).body, saved.body);
  EXPECT_EQ(Coins(uid), before + 42);
  // 42 / 4 = 10.5, which the screen rounds to the even 10.
  ExpectRefused(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "11"}}),
                RewardScripts::kCodeNoCredit, "more than the screen's video");
  // Goes through after the refused 11, so a claim that is too large doesn't use up the credit.
  EXPECT_TRUE(Success(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "10"}})));
  ExpectRefused(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "10"}}),
                RewardScripts::kCodeNoCredit, "the video a second time");
  EXPECT_EQ(Coins(uid), before + 52);
}

// The seeded wallets: 60 (red.png) and the better 61 (wide.png).
TEST_F(JobEarningsScriptsTest, TheWalletsShareAndTheNextWalletAreTheCataloguesByRank) {
  // The bonus is a tenth of the 50 earned, which is 5, and it doesn't add up: owning both 60 and
  // 61 still pays 5. A `next` of 0 means that no better wallet is left.
  const struct {
    const char* name;
    std::vector<std::int64_t> owned;
    int haveWallet;
    int haveMaximum;
    std::int64_t next;
    std::int64_t walletEarnings;
  } cases[] = {
      {"no wallet: the first is next", {}, 0, 0, 60, 0},
      {"the first wallet: the second is next", {60}, 1, 0, 61, 5},
      {"the best wallet", {60, 61}, 1, 1, 0, 5},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string uid = Player("device-" + std::to_string(n++));
    for (const std::int64_t item : c.owned) Grant(uid, item);
    const std::int64_t before = Coins(uid);
    // Started runs as an argument, so the start is open before Save moves the clock and sends the
    // claim.
    const Answer a = Save(uid, Started(uid), "50");
    ASSERT_TRUE(Success(a)) << a.body;
    const Json& d = a.json["data"];
    EXPECT_EQ(d["have_wallet"], c.haveWallet);
    EXPECT_EQ(d["have_maximum_wallet"], c.haveMaximum);
    EXPECT_EQ(d["next_wallet_id"], c.next);
    // With the best wallet owned, the image key is left out of the reply altogether; it isn't sent
    // empty.
    EXPECT_EQ(d.contains("next_wallet_image_url"), c.next != 0);
    EXPECT_EQ(d["wallet_factor"], c.haveWallet ? JobScripts::kWalletBonusPercent : 0);
    EXPECT_EQ(d["wallet_earnings"], c.walletEarnings);
    EXPECT_EQ(d["total_earnings"], 50 + c.walletEarnings);
    // The conversion throws on anything but a string, so a player without a wallet must get an
    // empty string here and not null.
    const std::string image = d["wallet_image_url"];
    EXPECT_EQ(image.empty(), c.owned.empty());
    if (!c.owned.empty()) {
      EXPECT_NE(image.find(c.haveMaximum ? "wide.png" : "red.png"), std::string::npos) << image;
    }
    EXPECT_EQ(Coins(uid), before + 50 + c.walletEarnings);
  }
}

TEST_F(JobEarningsScriptsTest, ATotalTheWalletCannotTakeIsRefusedAndLeavesTheStartOpen) {
  const std::string uid = Player();
  const std::int64_t userJob = Started(uid);
  // An upsert, so it works whether or not the player already has a wallet row. It leaves room for
  // exactly 40 coins.
  server_.Db().Execute(
      "INSERT INTO wallets (account_id, coins) VALUES (?, ?) "
      "ON CONFLICT(account_id) DO UPDATE SET coins = excluded.coins",
      {AccountOf(uid), RewardScripts::kMaxCoins - 40});
  const std::string stored = Stored();
  // 41 is below the job's salary of 50, so only the full wallet can be the reason. The sum is
  // refused whole, not cut to the 40 that would fit.
  ExpectRefused(Save(uid, userJob, "41"), AccountScripts::kCodeBadFields, "past the ceiling");
  EXPECT_EQ(Stored(), stored);
  const Answer a = Save(uid, userJob, "40");
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(Coins(uid), RewardScripts::kMaxCoins);
}

}  // namespace
