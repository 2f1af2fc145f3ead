// The season pass on the server: the default seasons' tier order, the
// mission rewards it recomputes, the check of a saved pass's tokens, and the
// tier claim that pays each tier once from the stored record.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "JobPlayerTest.h"
#include "backend/AccountScripts.h"
#include "backend/PassScripts.h"

namespace {

using backend::AccountScripts;
using backend::PassScripts;
using Reward = PassScripts::Reward;
using Track = PassScripts::Track;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Exercises the season pass in two layers. The tier order, the merge of tracks and the mission
// reward table are plain functions called directly; the save check and the tier claim are posted
// as scripts for a registered player and judged by the answer code and by what the database holds
// afterwards. Record builds the JSON a client would save; Save sends it through the check, while
// Store writes it straight to the table so that a claim can start from any token count. Refusals
// and repeats are proved by comparing a snapshot of the player's holdings or stored record before
// and after.
constexpr const char* kSave = "set_user_additional_info.php";
constexpr const char* kLoad = "get_user_additional_info.php";

// A mission of a saved record: type, target, claimed.
using M = std::tuple<int, int, bool>;

// A user-data record with a pass as the client writes it; the missions'
// "Reward" is the client's and meant to be ignored, so it lies.
std::string Record(int season, int tokens, std::int64_t batchEnd = 0,
                   const std::vector<M>& missions = {}) {
  // Ordered JSON keeps members in the order written, so the dumped text is predictable; the save
  // test later looks for exactly this text in the loaded answer.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Current equals Target for each mission, so only the Claimed flag tells a mission that may earn
  // tokens from one that may not.
  for (const auto& [type, target, claimed] : missions)
    list.push_back({{"MissionType", type},
                    {"Reward", 9999},
                    {"Target", target},
                    {"Current", target},
                    {"Claimed", claimed}});
  // Missions stays null unless a batch end is given, so with batchEnd 0 a missions argument would
  // be dropped silently.
  nlohmann::ordered_json pass{{"Season", season},
                              {"ExpiresAt", 1709600000},
                              {"Tier", 1},
                              {"Tokens", tokens},
                              {"ClaimedTiers", nlohmann::ordered_json::array()},
                              {"Missions", nullptr}};
  if (batchEnd != 0) pass["Missions"] = {{"ExpiresAt", batchEnd}, {"Missions", list}};
  return nlohmann::ordered_json{{"Piggybank", nullptr}, {"Pass", pass}, {"Trips", nullptr}}.dump();
}

// Season 1's tiers as "track type amount (item)", track 1 free, 2 gold, 3
// diamond; the client merges its remote default into the same list.
TEST(PassTiersTest, SeasonOneMergesInItsFrozenOrder) {
  // A tier's number is its position plus one: "1 coins 1000" is tier 1 and "3 coins 3000" is tier
  // 3. Claims and paid marks go by that number, so a changed merge order would make the same
  // number pay a different reward.
  const std::vector<std::string> expected = {
      "1 coins 1000",          "1 coins 2000",          "3 coins 3000",
      "1 tickets 2",           "1 coins 1000",          "1 freeze_boosters 1",
      "1 coins 2000",          "1 5050_boosters 1",     "2 coins 3000",
      "3 tickets 10",          "2 tickets 5",           "2 coins 1500",
      "3 coins 2000",          "3 bullseye_boosters 5", "1 coins 500",
      "1 coins 2000",          "1 bullseye_boosters 1", "1 coins 1500",
      "1 tickets 2",           "1 coins 1000",          "2 bullseye_boosters 3",
      "1 coins 2000",          "1 items 1 (7)",         "3 coins 1500",
      "1 coins 1000",          "1 tickets 2",           "2 coins 2000",
      "1 coins 1000",          "3 freeze_boosters 3",   "1 coins 1500",
      "3 coins 1000",          "1 freeze_boosters 1",   "1 coins 1000",
      "1 tickets 2",           "1 coins 600",           "1 coins 1000",
      "1 5050_boosters 1",     "2 freeze_boosters 2",   "3 5050_boosters 3",
      "1 coins 1500",          "3 items 1 (5)",         "1 tickets 1",
      "3 coins 3000",          "1 coins 1000",          "2 coins 1000",
      "1 coins 2000",          "2 5050_boosters 2",     "1 items 1 (5)",
      "2 coins 3000",          "2 tickets 5",           "3 tickets 7",
      "3 coins 2000",          "2 coins 1500",          "2 bullseye_boosters 2",
      "3 bullseye_boosters 4", "2 coins 1000",          "2 freeze_boosters 1",
      "3 coins 1500",          "2 coins 5000",          "2 5050_boosters 1",
      "2 coins 3000",          "2 tickets 3",           "3 freeze_boosters 2",
      "2 coins 1500",          "3 coins 1000",          "3 5050_boosters 2",
      "2 bullseye_boosters 2", "2 coins 2000",          "2 freeze_boosters 2",
      "3 items 1 (7)",         "2 coins 1000",          "2 5050_boosters 1",
      "2 coins 3000",          "3 coins 5000",          "2 tickets 2",
      "3 tickets 5",           "2 coins 1500",          "2 bullseye_boosters 1",
      "2 coins 1000",          "3 coins 2000",          "2 freeze_boosters 1",
      "3 bullseye_boosters 3", "3 coins 1500",          "3 freeze_boosters 1",
      "3 coins 1000",          "3 5050_boosters 2",     "3 items 1 (7)",
      "3 coins 3000",          "3 tickets 3",           "3 coins 2000",
  };
  std::vector<std::string> got;
  for (const Reward& r : PassScripts::Tiers(1)) {
    std::string line =
        std::to_string(static_cast<int>(r.track)) + " " + r.type + " " + std::to_string(r.amount);
    // The item id is compared for items only; for other types it does not enter the line.
    if (r.type == "items") line += " (" + std::to_string(r.itemId) + ")";
    got.push_back(line);
  }
  EXPECT_EQ(got, expected);
}

// Holds for each season what the frozen list shows for season 1: the merge interleaves the three
// tracks but drops, repeats and reorders nothing within a track. Filtering the merged list by
// track must therefore give that track back unchanged.
TEST(PassTiersTest, EverySeasonHoldsEachTrackInItsOwnOrder) {
  for (int season = 1; season <= PassScripts::kSeasons; ++season) {
    const auto tiers = PassScripts::Tiers(season);
    // Three tracks of 30 make 90. The assertion stops the test before tiers[0] is read from a list
    // that might be empty.
    ASSERT_EQ(tiers.size(), 90u) << season;
    // Merging again must give the same list, because a claim works out the tiers anew and has to
    // land on the reward the player was shown.
    EXPECT_EQ(tiers, PassScripts::Tiers(season)) << "a second merge differs, season " << season;
    EXPECT_EQ(tiers[0], PassScripts::DefaultTrack(Track::Free)[0]) << season;
    for (const Track track : {Track::Free, Track::Gold, Track::Diamond}) {
      std::vector<Reward> own;
      for (const Reward& r : tiers)
        if (r.track == track) own.push_back(r);
      EXPECT_EQ(own, PassScripts::DefaultTrack(track)) << season;
    }
  }
  EXPECT_NE(PassScripts::Tiers(1), PassScripts::Tiers(2)) << "the season seeds nothing";
  // Season numbers outside the range give an empty list, not an error; 0 and 11 are the nearest on
  // either side.
  EXPECT_TRUE(PassScripts::Tiers(0).empty());
  EXPECT_TRUE(PassScripts::Tiers(11).empty());
}

TEST(PassTiersTest, AnEmptyFreeTrackStartsFromTheNextOne) {
  const auto gold = PassScripts::DefaultTrack(Track::Gold);
  const auto diamond = PassScripts::DefaultTrack(Track::Diamond);
  // With the free track empty the merge has to open with the first gold reward instead, and 30
  // gold plus 30 diamond leave 60.
  const auto merged = PassScripts::Merge(1, {}, gold, diamond);
  ASSERT_EQ(merged.size(), 60u);
  EXPECT_EQ(merged[0], gold[0]);
  // One track alone comes out in its own order.
  EXPECT_EQ(PassScripts::Merge(4, {}, {}, diamond), diamond);
  // With nothing to merge the result is empty, so the merge must not take a first element for
  // granted.
  EXPECT_TRUE(PassScripts::Merge(1, {}, {}, {}).empty());
}

TEST(PassTiersTest, MissionRewardsAreTheTablesForTypeAndTarget) {
  // One mission type with pairs of target and expected reward. A pair the table does not know must
  // give 0, so claiming such a mission adds no tokens.
  struct Row {
    int type;
    std::vector<std::pair<int, int>> targetsAndRewards;
  };
  // The save test below counts on some of these values: type 1 with target 3 gives 40 and with
  // target 4 gives 55, and type 8 with target 1 gives 80 and with target 2 gives 140. Changing the
  // table means reworking the token sums there.
  const Row rows[] = {
      {1, {{3, 40}, {4, 55}, {5, 70}, {6, 85}, {7, 105}, {8, 120}, {9, 135}}},
      {2,
       {{10, 40}, {15, 50}, {20, 55}, {25, 60}, {30, 70}, {35, 80}, {40, 85}, {45, 90}, {50, 100}}},
      {3, {{500, 50}, {1000, 55}, {5000, 95}, {5500, 105}, {10000, 150}}},
      {4, {{3, 10}, {4, 25}, {5, 40}, {6, 50}, {7, 65}}},
      {5, {{3, 10}, {7, 65}}},
      {6, {{3, 10}, {7, 65}}},
      {7, {{3, 10}, {4, 25}, {7, 65}}},
      {8, {{1, 80}, {2, 140}}},
      // No batch draws these: unknown types, targets off the table's range.
      {0, {{5, 0}}},
      {9, {{5, 0}}},
      {1, {{2, 0}, {10, 0}, {1000000, 0}}},
      {3, {{499, 0}, {10001, 0}}},
      {8, {{0, 0}, {3, 0}, {-1, 0}}},
  };
  for (const Row& row : rows)
    for (const auto& [target, reward] : row.targetsAndRewards)
      EXPECT_EQ(PassScripts::MissionReward(row.type, target), reward)
          << "type " << row.type << " target " << target;
}

// Registers one player per test and wraps the scripts he calls. Store and Save differ on purpose:
// Store goes past the token check, so tests of the claim can set up balances that Save would
// refuse.
class PassScriptsTest : public job_player::JobPlayerTest {
 protected:
  void SetUp() override { uid_ = Registered("pass-player", "6"); }

  Answer Save(const std::string& record) { return Call(kSave, uid_, {{"data", record}}); }
  // Returns the whole answer body, not the bare record, so callers search it for a record or
  // compare it with an earlier body.
  std::string Stored() { return Call(kLoad, uid_).body; }
  // Puts a record in place as an earlier, checked save would have.
  void Store(const std::string& record) {
    // The upsert lets a test replace the record as often as it likes for the same account; on a
    // replacement only the record changes, and saved_at keeps its first value.
    server_.Db().Execute(
        "INSERT INTO user_data (account_id, record, saved_at) VALUES (?, ?, 0) "
        "ON CONFLICT (account_id) DO UPDATE SET record = excluded.record",
        {AccountOf(uid_), record});
  }
  // Season and tier are strings so that they travel as posted text. They are appended after the
  // extra fields, such as the request id the retry test passes.
  Answer Claim(const std::string& season, const std::string& tier, backend::Fields more = {}) {
    more.emplace_back("s", season);
    more.emplace_back("t", tier);
    return Call(PassScripts::kClaimTierScript, uid_, std::move(more));
  }
  // What his wallets, boosters and items and the paid tiers hold.
  std::string Holdings() {
    // Joins balances and paid marks into one string, so a single comparison catches a payment
    // without a mark as well as a mark without a payment.
    std::string out;
    for (const char* sql :
         {"SELECT coins AS v FROM wallets WHERE account_id = ?",
          "SELECT tickets AS v FROM ticket_wallets WHERE account_id = ?",
          "SELECT group_concat(booster_type || '=' || amount) AS v FROM boosters WHERE "
          "account_id = ?",
          "SELECT group_concat(item_id || 'x' || amount) AS v FROM granted_items WHERE "
          "account_id = ?",
          "SELECT group_concat(season || '/' || tier) AS v FROM pass_tiers_paid WHERE "
          "account_id = ?"})
      for (const auto& row : server_.Db().Query(sql, {AccountOf(uid_)})) out += row.dump() + ";";
    return out;
  }
  // The first tier of season 1 whose reward is of that type.
  static int FirstTierOf(const std::string& type) {
    // Returns a tier number counted from 1, which leaves 0 free to mean that no tier has this
    // type; the caller asserts on that before claiming.
    const auto tiers = PassScripts::Tiers(1);
    for (std::size_t i = 0; i < tiers.size(); ++i)
      if (tiers[i].type == type) return static_cast<int>(i) + 1;
    return 0;
  }

  std::string uid_;
};

// With 250 tokens tiers 1 and 2 can be claimed and tier 3 cannot, in line with a price of 100
// tokens a tier. After both are paid, each further claim must leave the holdings exactly as they
// were, whatever record is stored.
TEST_F(PassScriptsTest, TwoHundredFiftyTokensReachTiersOneAndTwoOnce) {
  Store(Record(1, 250));
  const auto tiers = PassScripts::Tiers(1);
  const std::string before = Holdings();

  const Answer first = Claim("1", "1");
  ASSERT_TRUE(Success(first)) << first.body;
  EXPECT_EQ(Code(first), 0);
  EXPECT_EQ(first.json["data"]["reward_type"], tiers[0].type);
  EXPECT_EQ(first.json["data"]["amount"], tiers[0].amount);
  EXPECT_TRUE(Success(Claim("1", "2")));
  const std::string paid = Holdings();
  EXPECT_NE(paid, before);

  // One claim made after tiers 1 and 2 are paid, with the answer it must get. A repeat counts as a
  // success with its own code, so success and code are checked separately.
  struct Case {
    const char* name;
    std::string record;  // stored before the claim; empty keeps the last
    const char* season;
    const char* tier;
    bool success;
    int code;
  };
  // The order of the rows matters, since an empty record keeps the one before: the first two still
  // run on the 250 tokens. The rows also pin the order of the checks. Tier 2 with a record of 0
  // tokens answers already paid, so the paid mark outranks the token count; tier 1 with a record
  // of season 2 answers not reached although it was paid, so the season is compared first.
  const Case cases[] = {
      {"second claim", "", "1", "1", true, PassScripts::kCodeAlreadyPaid},
      {"not reached", "", "1", "3", false, PassScripts::kCodeNotReached},
      {"stale record", Record(1, 0), "1", "2", true, PassScripts::kCodeAlreadyPaid},
      {"other season", Record(1, 9000), "2", "1", false, PassScripts::kCodeNotReached},
      {"record of another season", Record(2, 0), "1", "1", false, PassScripts::kCodeNotReached},
      {"no pass", R"({"Pass":null})", "1", "3", false, PassScripts::kCodeNotReached},
      {"unreadable pass", R"({"Pass":{"Season":1,"Tokens":"9000"}})", "1", "3", false,
       PassScripts::kCodeNotReached},
  };
  for (const Case& c : cases) {
    if (!c.record.empty()) Store(c.record);
    const Answer a = Claim(c.season, c.tier);
    EXPECT_EQ(Success(a), c.success) << c.name << ": " << a.body;
    EXPECT_EQ(Code(a), c.code) << c.name << ": " << a.body;
    // Compared with the same snapshot each time, so a payment in one row would also show in those
    // after it.
    EXPECT_EQ(Holdings(), paid) << c.name << " paid something";
  }
}

TEST_F(PassScriptsTest, BadFieldsAreRefusedWithNothingWritten) {
  // Enough tokens for all 90 tiers at 100 each, so a refusal can come only from the fields and not
  // from a tier out of reach.
  Store(Record(1, 9000));
  const std::string before = Holdings();
  // Covers the first value past each end of the ranges (season 0 and 11, tier 0 and 91), text that
  // is no number, a leading zero, a minus sign and each field left out.
  const backend::Fields cases[] = {
      {{"s", "0"}, {"t", "1"}},
      {{"s", "11"}, {"t", "1"}},
      {{"s", "1"}, {"t", "0"}},
      {{"s", "1"}, {"t", "91"}},
      {{"s", "x"}, {"t", "1"}},
      {{"s", "1"}, {"t", "01"}},
      {{"s", "1"}},
      {{"t", "1"}},
      {{"s", "-1"}, {"t", "1"}},
  };
  for (const auto& fields : cases) {
    // Posts the fields directly because Claim adds both s and t and could not leave one out.
    const Answer a = Call(PassScripts::kClaimTierScript, uid_, fields);
    ExpectRefused(a, AccountScripts::kCodeBadFields, nlohmann::json(fields).dump());
  }
  EXPECT_EQ(Holdings(), before);
}

// Claims one tier of each reward type and checks that the matching balance grows by the tier's
// amount, then claims the five item tiers, where the count owned does not simply follow the number
// of claims.
TEST_F(PassScriptsTest, EachRewardTypePaysItsOwnAmount) {
  Store(Record(1, 9000));
  const auto tiers = PassScripts::Tiers(1);
  const std::int64_t account = AccountOf(uid_);
  // A missing row reads as 0, since a player may have no booster or ticket row before his first
  // payment; the difference before and after then still equals the amount paid.
  const auto value = [&](const std::string& sql, const backend::Database::Values& args) {
    const auto rows = server_.Db().Query(sql, args);
    return rows.empty() ? std::int64_t{0} : rows[0]["v"].get<std::int64_t>();
  };
  const auto coins = [&] {
    return value("SELECT coins AS v FROM wallets WHERE account_id = ?", {account});
  };
  const auto tickets = [&] {
    return value("SELECT tickets AS v FROM ticket_wallets WHERE account_id = ?", {account});
  };
  // Pairs a reward type with the way to read its balance. The names differ between the two: a
  // "freeze_boosters" reward is looked up as booster type "freeze".
  struct Kind {
    const char* type;
    std::function<std::int64_t()> read;
  };
  const Kind kinds[] = {
      {"coins", coins},
      {"tickets", tickets},
      {"freeze_boosters",
       [&] {
         return value("SELECT amount AS v FROM boosters WHERE account_id = ? AND booster_type = ?",
                      {account, "freeze"});
       }},
      {"5050_boosters",
       [&] {
         return value("SELECT amount AS v FROM boosters WHERE account_id = ? AND booster_type = ?",
                      {account, "5050"});
       }},
      {"bullseye_boosters",
       [&] {
         return value("SELECT amount AS v FROM boosters WHERE account_id = ? AND booster_type = ?",
                      {account, "bullseye"});
       }},
  };
  for (const Kind& kind : kinds) {
    // The types first appear at different tiers (coins at 1, tickets at 4, freeze at 6, 5050 at 8,
    // bullseye at 14), so no claim here meets a tier already paid.
    const int tier = FirstTierOf(kind.type);
    ASSERT_GT(tier, 0) << kind.type;
    const std::int64_t before = kind.read();
    const Answer a = Claim("1", std::to_string(tier));
    ASSERT_TRUE(Success(a)) << kind.type << ": " << a.body;
    EXPECT_EQ(kind.read() - before, tiers[tier - 1].amount) << kind.type;
  }

  // An item is one piece: a second drink adds one, a kept charm stays one.
  std::vector<int> itemTiers;
  // In season 1 these are tiers 23, 41, 48, 70 and 87: item 5 at 41 and 48, item 7 at the other
  // three. None was claimed above, because items are not among the kinds.
  for (std::size_t i = 0; i < tiers.size(); ++i)
    if (tiers[i].type == "items") itemTiers.push_back(static_cast<int>(i) + 1);
  ASSERT_EQ(itemTiers.size(), 5u);
  for (const int tier : itemTiers) {
    const Answer a = Claim("1", std::to_string(tier));
    // Each claim of item 7 must succeed, even the second and third, which leave the number owned
    // at one.
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(a.json["data"]["item_id"], tiers[tier - 1].itemId);
  }
  const auto owned = [&](std::int64_t item) {
    return value("SELECT amount AS v FROM granted_items WHERE account_id = ? AND item_id = ?",
                 {account, item});
  };
  EXPECT_EQ(owned(5), 2);  // free and diamond
  EXPECT_EQ(owned(7), 1);  // three tiers, one charm
}

// Payment and paid mark must stand or fall together. If the mark outlived a refused payment, the
// player would lose the reward for good, as the next claim would answer already paid.
TEST_F(PassScriptsTest, APaymentThatFailsLeavesTheTierClaimable) {
  Store(Record(1, 100));
  const std::int64_t account = AccountOf(uid_);
  // Tier 1 pays 1000 coins, so a wallet already at the maximum cannot take them. The tokens are
  // sufficient, which leaves the wallet's bound as the only reason to refuse.
  server_.Db().Execute(
      "INSERT INTO wallets (account_id, coins) VALUES (?, ?) ON CONFLICT "
      "(account_id) DO UPDATE SET coins = excluded.coins",
      {account, backend::RewardScripts::kMaxCoins});
  const std::string full = Holdings();
  ExpectRefused(Claim("1", "1"), AccountScripts::kCodeNotAllowed, "coins past the bound");
  EXPECT_EQ(Holdings(), full) << "a refused payment marked the tier";
  server_.Db().Execute("UPDATE wallets SET coins = 0 WHERE account_id = ?", {account});
  const Answer a = Claim("1", "1");
  // Success alone would not prove a payment, because an already paid tier also answers success;
  // code 0 tells the two apart.
  EXPECT_TRUE(Success(a) && Code(a) == 0) << a.body;
}

// The second call carries the same request id and must get the first answer word for word. Without
// that replay it would answer already paid: nothing would be paid twice either way, so only the
// comparison of the bodies shows the difference.
TEST_F(PassScriptsTest, ARetriedClaimRunsOnce) {
  Store(Record(1, 100));
  const Answer first = Claim("1", "1", {{"rid", "ab12"}});
  ASSERT_TRUE(Success(first)) << first.body;
  const std::string paid = Holdings();
  const Answer again = Claim("1", "1", {{"rid", "ab12"}});
  EXPECT_EQ(again.body, first.body) << "the retry was not answered as the first";
  EXPECT_EQ(Holdings(), paid);
}

// A saved record may raise the tokens by at most the server's own rewards for missions that are
// claimed now and were not claimed in the stored record of the same batch. Lowering them is
// allowed, and a refused record must leave the stored one in place.
TEST_F(PassScriptsTest, ASavedPassRaisesTokensOnlyByNewlyClaimedMissions) {
  constexpr std::int64_t kBatch = 1709560000;
  // A different batch end makes the same mission a new one: with 240 tokens stored, another
  // claimed mission of type 8 and target 2 brings 140 and allows 380.
  constexpr std::int64_t kNextBatch = 1709590000;
  // The record in place, the one sent and the refusal code expected; no refusal code means that
  // the save must go through.
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // none: his first record
    std::string saved;
    std::optional<int> refusal;
  };
  // Sums sit on the bound or one past it. From 100, missions worth 140 and 40 allow 280; from 240
  // with the 140 already claimed, only 40 more count, so 281 is refused. In the four-mission row
  // the first three are worth 140 + 150 + 135 = 425, so 426 would need the fourth, which may not
  // count. A new season starts from 0 whatever the old one held, so 1 token is refused but 80 from
  // a mission worth 80 passes.
  const Case cases[] = {
      {"first record at zero", std::nullopt, Record(1, 0), std::nullopt},
      {"first record with no missions", std::nullopt, Record(1, 1),
       AccountScripts::kCodeNotAllowed},
      {"first record with a claimed mission", std::nullopt, Record(1, 55, kBatch, {{1, 4, true}}),
       std::nullopt},
      {"more than the server's reward", std::nullopt, Record(1, 56, kBatch, {{1, 4, true}}),
       AccountScripts::kCodeNotAllowed},
      {"unclaimed missions earn nothing", Record(1, 100), Record(1, 101, kBatch, {{8, 2, false}}),
       AccountScripts::kCodeNotAllowed},
      {"a newly claimed mission", Record(1, 100, kBatch, {{8, 2, false}, {1, 3, false}}),
       Record(1, 280, kBatch, {{8, 2, true}, {1, 3, true}}), std::nullopt},
      {"one already claimed", Record(1, 240, kBatch, {{8, 2, true}, {1, 3, false}}),
       Record(1, 281, kBatch, {{8, 2, true}, {1, 3, true}}), AccountScripts::kCodeNotAllowed},
      {"a new batch", Record(1, 240, kBatch, {{8, 2, true}}),
       Record(1, 380, kNextBatch, {{8, 2, true}}), std::nullopt},
      {"tokens lowered", Record(1, 500), Record(1, 20), std::nullopt},
      {"unknown type and off-table target", Record(1, 100),
       Record(1, 101, kBatch, {{9, 5, true}, {1, 40, true}}), AccountScripts::kCodeNotAllowed},
      {"a fourth mission", Record(1, 0),
       Record(1, 426, kBatch, {{8, 2, true}, {3, 10000, true}, {1, 9, true}, {8, 1, true}}),
       AccountScripts::kCodeNotAllowed},
      {"the next season starts from zero", Record(1, 5000), Record(2, 1),
       AccountScripts::kCodeNotAllowed},
      {"the next season's first mission", Record(1, 5000), Record(2, 80, kBatch, {{8, 1, true}}),
       std::nullopt},
      {"the member named in other letters", Record(1, 0), R"({"pass":{"season":1,"tokens":9000}})",
       AccountScripts::kCodeNotAllowed},
      {"tokens as text", Record(1, 0), R"({"Pass":{"Season":1,"Tokens":"1"}})",
       AccountScripts::kCodeBadFields},
      {"a pass that is no object", Record(1, 0), R"({"Pass":[1]})", AccountScripts::kCodeBadFields},
      {"a flag that is no flag", Record(1, 0),
       R"({"Pass":{"Season":1,"Tokens":0,"Missions":{"ExpiresAt":1,"Missions":[{"Claimed":1}]}}})",
       AccountScripts::kCodeBadFields},
      {"no pass at all", Record(1, 300), R"({"Pass":null,"Trips":null})", std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case starts without a record; otherwise one accepted earlier would serve as the base,
    // and the cases for a first record would not test one.
    server_.Db().Execute("DELETE FROM user_data WHERE account_id = ?", {AccountOf(uid_)});
    if (c.stored) Store(*c.stored);
    const std::string before = Stored();
    const Answer a = Save(c.saved);
    if (c.refusal) {
      ExpectRefused(a, *c.refusal, c.name);
      EXPECT_EQ(Stored(), before) << c.name << ": a refused record was stored";
    } else {
      EXPECT_TRUE(Success(a)) << c.name << ": " << a.body;
      EXPECT_NE(Stored().find(c.saved), std::string::npos) << c.name;
    }
  }
}

// Follows forged tokens through to the claim. After the refused save the stored record still says
// 55, which is short of tier 1, so the claim pays nothing even though the client sent 9000.
TEST_F(PassScriptsTest, ForgedTokensNeitherStoreNorPay) {
  ExpectRefused(Save(Record(1, 100)), AccountScripts::kCodeNotAllowed, "tokens from nothing");
  ASSERT_TRUE(Success(Save(Record(1, 55, 1709560000, {{1, 4, true}}))));
  ExpectRefused(Save(Record(1, 9000, 1709560000, {{1, 4, true}})), AccountScripts::kCodeNotAllowed,
                "forged tokens");
  const std::string before = Holdings();
  const Answer a = Claim("1", "1");
  EXPECT_FALSE(Success(a)) << a.body;
  EXPECT_EQ(Code(a), PassScripts::kCodeNotReached);
  EXPECT_EQ(Holdings(), before);
}

}  // namespace
