// Grants that a recorded payment or credit pays for, attacked the way a
// hostile player would: one spend asked for twice, for two things; an item
// asked for without the credit that earns it, with a used one, or with
// another player's. Each is refused, nobody else's records change, and the
// honest road still pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/JobScripts.h"
#include "backend/NewspaperScripts.h"
#include "backend/RewardScripts.h"
#include "backend/ShopScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobScripts;
using backend::NewspaperScripts;
using backend::RewardScripts;
using backend::ShopScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kLowEnergy = 30;

class OnceOnlyGrantsTest : public job_player::JobPlayerTest {
 protected:
  // A player past the free refill days with tickets to spend.
  std::string Player(const std::string& key) {
    const std::string uid = Registered(key, "6", {{"start_energy", "40"}});
    server_.Db().Execute("UPDATE ticket_wallets SET tickets = 50 WHERE account_id = ?",
                         {AccountOf(uid)});
    return uid;
  }
  void OnGameDay(const std::string& uid, std::int64_t day) {
    server_.Db().Execute("UPDATE accounts SET registered_at = ? WHERE id = ?",
                         {now_ - (day - 1) * kDay, AccountOf(uid)});
    ASSERT_EQ(Currency(uid)["trekvale_day"], day);
  }
  void SetEnergy(const std::string& uid, std::int64_t energy) {
    server_.Db().Execute("UPDATE accounts SET energy = ? WHERE id = ?", {energy, AccountOf(uid)});
  }
  std::int64_t EnergyOf(const std::string& uid) {
    return server_.Db()
        .Query("SELECT energy FROM accounts WHERE id = ?", {AccountOf(uid)})
        .at(0)["energy"]
        .get<std::int64_t>();
  }
  void Spend(const std::string& uid, std::int64_t tickets) {
    const Answer a = Call(RewardScripts::kAddTicketsScript, uid, {{"t", std::to_string(-tickets)}});
    ASSERT_TRUE(Success(a)) << a.body;
  }
  std::vector<std::int64_t> Paper(const std::string& uid, const char* key = "0") {
    const Answer a = Call(NewspaperScripts::kJobsForCityScript, uid, {{"c", "6"}, {"nk", key}});
    EXPECT_TRUE(Success(a)) << a.body;
    std::vector<std::int64_t> ids;
    if (a.json.is_object())
      for (const auto& job : a.json["data"]) ids.push_back(job["id"].get<std::int64_t>());
    return ids;
  }
  // Plays the first level-1 job of his job newspaper to its diploma; the
  // diploma item it earned.
  std::int64_t EarnDiploma(const std::string& uid) {
    SetEnergy(uid, 100);
    const Answer paper = Call(JobScripts::kNewspaperScript, uid);
    EXPECT_TRUE(Success(paper)) << paper.body;
    std::string job;
    if (Success(paper))
      for (const auto& offered : paper.json["data"])
        if (job.empty() && offered.value("job_level", 0) == 1)
          job = std::to_string(offered["id"].get<std::int64_t>());
    EXPECT_FALSE(job.empty()) << paper.body;
    const Answer start = Call(JobScripts::kApplyAndStartScript, uid, {{"j", job}});
    EXPECT_TRUE(Success(start)) << start.body;
    now_ += 600;
    const Answer saved = Call(JobScripts::kSaveResultsScript, uid,
                              {{"j", job}, {"e", "100000"}, {"vb", "0"}, {"rd", "1"}});
    EXPECT_TRUE(Success(saved)) << saved.body;
    if (!Success(saved)) return 0;
    EXPECT_EQ(saved.json["data"]["has_received_diploma"], 1);
    return JobScripts::kFirstDiplomaItem +
           std::clamp<std::int64_t>(saved.json["data"]["job_level"].get<std::int64_t>(), 1,
                                    JobScripts::kDiplomaItemLevels) -
           1;
  }
  Answer GrantItem(const std::string& uid, std::int64_t item) {
    return Call(RewardScripts::kGrantItemScript, uid, {{"i", std::to_string(item)}});
  }
  // Every row of his that a spend, a grant or a credit may write.
  std::string Records(const std::string& uid) {
    std::string out;
    for (const char* table : {"ticket_wallets", "wallets", "shop_payments", "credits",
                              "granted_items", "older_paper_ads", "refill_videos"})
      out += Json(server_.Db().Query(std::string("SELECT * FROM ") + table +
                                         " WHERE account_id = ? ORDER BY rowid",
                                     {AccountOf(uid)}))
                 .dump();
    return out + std::to_string(EnergyOf(uid));
  }
};

// The paid refill and the new paper cost the same five tickets; whichever
// grant is asked first takes the spend, and the other then finds nothing.
TEST_F(OnceOnlyGrantsTest, OneTicketSpendPaysForOneGrantOnly) {
  enum class Grant { kRefill, kPaper };
  struct Case {
    const char* name;
    Grant first;
    Grant second;
  };
  const Case cases[] = {
      {"refill, then a new paper", Grant::kRefill, Grant::kPaper},
      {"new paper, then a refill", Grant::kPaper, Grant::kRefill},
      {"two refills", Grant::kRefill, Grant::kRefill},
      {"two new papers", Grant::kPaper, Grant::kPaper},
  };
  ASSERT_EQ(ShopScripts::kRefillTickets, NewspaperScripts::kNewPaperPrice);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string uid = Player("device-" + std::to_string(++n));
    const std::string victim = Player("victim-" + std::to_string(n));
    OnGameDay(uid, ShopScripts::kFreeRefillDays + 1);
    OnGameDay(victim, ShopScripts::kFreeRefillDays + 1);
    Paper(victim);
    Spend(victim, ShopScripts::kRefillTickets);
    const std::string victimBefore = Records(victim);

    std::vector<std::int64_t> ads = Paper(uid);
    SetEnergy(uid, kLowEnergy);
    // Granted: true when the grant was paid for.
    const auto grant = [&](Grant g) {
      if (g == Grant::kRefill) {
        const Answer a = Call(RewardScripts::kAddEnergyScript, uid, {{"e", "100"}, {"tbe", "0"}});
        if (!Success(a)) {
          EXPECT_EQ(raw_post::Code(a), RewardScripts::kCodeNoCredit) << a.body;
          return false;
        }
        SetEnergy(uid, kLowEnergy);
        return true;
      }
      const auto renewed = Paper(uid, "1");
      const bool bought = renewed != ads;
      ads = renewed;
      return bought;
    };
    Spend(uid, ShopScripts::kRefillTickets);
    EXPECT_TRUE(grant(c.first)) << "the grant it was spent for";
    const std::string spent = Records(uid);
    EXPECT_FALSE(grant(c.second)) << "the same spend again";
    EXPECT_EQ(Records(uid), spent);
    EXPECT_EQ(Records(victim), victimBefore) << "his payment is his alone";

    // A second spend pays for the second grant.
    Spend(uid, ShopScripts::kRefillTickets);
    EXPECT_TRUE(grant(c.second));
    EXPECT_FALSE(grant(c.first));
    // And the victim's own payment still buys his paper.
    const auto victimAds = Paper(victim);
    EXPECT_NE(Paper(victim, "1"), victimAds);
  }
}

// The unpriced items are the video's gift and the diplomas' items; only a
// credit the deciding script left pays for one, and only once.
TEST_F(OnceOnlyGrantsTest, AnItemIsGrantedOnlyAgainstTheCreditOfTheScriptThatEarnedIt) {
  const std::string uid = Player("device-A");
  const std::string victim = Player("victim");
  const std::int64_t earned = EarnDiploma(victim);
  ASSERT_EQ(earned, JobScripts::kFirstDiplomaItem);
  struct Case {
    const char* name;
    const std::string& caller;
    std::int64_t item;
    int code;
  };
  const Case cases[] = {
      {"a diploma item without a diploma", uid, JobScripts::kFirstDiplomaItem,
       RewardScripts::kCodeNoCredit},
      {"the top diploma item without a diploma", uid,
       JobScripts::kFirstDiplomaItem + JobScripts::kDiplomaItemLevels - 1,
       RewardScripts::kCodeNoCredit},
      {"the item another player's diploma earned", uid, earned, RewardScripts::kCodeNoCredit},
      {"another level's item than the one earned", victim, earned + 1,
       RewardScripts::kCodeNoCredit},
      {"an item the shop sells", uid, ShopScripts::kSunItem, AccountScripts::kCodeNotAllowed},
      {"an id the catalogue does not hold", uid, 99, AccountScripts::kCodeNotAllowed},
  };
  const std::string before = Records(uid);
  const std::string victimBefore = Records(victim);
  for (const Case& c : cases) ExpectRefused(GrantItem(c.caller, c.item), c.code, c.name);
  EXPECT_EQ(Records(uid), before);
  EXPECT_EQ(Records(victim), victimBefore);

  // The owner takes his item once; the credit goes with it.
  const Answer granted = GrantItem(victim, earned);
  ASSERT_TRUE(Success(granted)) << granted.body;
  ExpectRefused(GrantItem(victim, earned), RewardScripts::kCodeAlreadyGiven, "owned");
  server_.Db().Execute("DELETE FROM granted_items WHERE account_id = ? AND item_id = ?",
                       {AccountOf(victim), earned});
  ExpectRefused(GrantItem(victim, earned), RewardScripts::kCodeNoCredit, "a used credit");
  // Two diplomas earned before the item is taken leave one credit.
  ASSERT_EQ(EarnDiploma(uid), earned);
  now_ += kDay;
  ASSERT_EQ(EarnDiploma(uid), earned);
  ASSERT_TRUE(Success(GrantItem(uid, earned)));
  server_.Db().Execute("DELETE FROM granted_items WHERE account_id = ? AND item_id = ?",
                       {AccountOf(uid), earned});
  ExpectRefused(GrantItem(uid, earned), RewardScripts::kCodeNoCredit, "two diplomas, one credit");

  // The video's gift has no deciding script: a claim once a UTC day.
  ASSERT_TRUE(Success(GrantItem(uid, RewardScripts::kVideoGiftItem)));
  ExpectRefused(GrantItem(uid, RewardScripts::kVideoGiftItem), RewardScripts::kCodeAlreadyGiven,
                "the gift again");
}

}  // namespace
