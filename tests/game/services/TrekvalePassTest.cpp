// The season definition: the merge of its three tracks into numbered tiers
// (the same order on every device and on the backend), and the token
// arithmetic that says which tiers are reached.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "WorldTest.h"
#include "game/services/FirebaseManager.h"
#include "game/services/TrekvalePass.h"

using game::FirebaseManager;
using game::TrekvalePass;
using game::TrekvalePassReward;
using game::TrekvalePassTierType;

namespace {

// Season definitions come from the remote configuration through FirebaseManager, or are built by
// hand from Reward() where a track has to be empty. The tests turn them into one list of tiers
// with MergedRewards() and compare its order, its size and the summed token costs. Tier numbers
// start at 1 and follow the position in that list, so a change to the merge order also changes
// which reward a number stands for.
class TrekvalePassTest : public testing_support::WorldTest {
 protected:
  // The manager must exist before its configuration is read. For season 1 the key is
  // "trekvale_pass_1". If the value is missing, the EXPECT fails the test and an empty pass is
  // returned, so the caller does not read an empty optional.
  static TrekvalePass Season(int n) {
    FirebaseManager::EnsureCreated();
    auto pass =
        FirebaseManager::GetRemoteConfigValue<TrekvalePass>("trekvale_pass_" + std::to_string(n));
    EXPECT_TRUE(pass.has_value());
    return pass.value_or(TrekvalePass{});
  }
  // Leaves TierType alone. The tests set the track only by the list a reward is put in, and expect
  // the merge to fill in the type.
  static TrekvalePassReward Reward(const char* type, int64_t amount, int cost = 100) {
    TrekvalePassReward r;
    r.RewardType = type;
    r.Amount = amount;
    r.TokenCost = cost;
    return r;
  }
};

// Track letter (F, G, D), reward type, amount and item of a tier.
using Tier = std::tuple<char, std::string, int64_t, int64_t>;

// 'F' is the fallback: a type other than Gold or Diamond is shown as free.
char Track(TrekvalePassTierType t) {
  return t == TrekvalePassTierType::Gold ? 'G' : t == TrekvalePassTierType::Diamond ? 'D' : 'F';
}

// Reduces each merged tier to the four values the expected list holds. The token cost is not among
// them, so a changed cost does not show in this comparison.
std::vector<Tier> Order(const TrekvalePass& pass) {
  std::vector<Tier> out;
  for (const auto& r : pass.MergedRewards())
    out.emplace_back(Track(r.TierType), r.RewardType, r.Amount, r.ItemId);
  return out;
}

// The backend numbers the tiers alike: this list is checked on both sides.
TEST_F(TrekvalePassTest, SeasonOneMergesInItsKnownOrder) {
  // Tier n stands at index n - 1: tier 3 is the diamond reward of 3000 coins at index 2. The last
  // value is 0 except for "items", where it is the item's id.
  const std::vector<Tier> expected = {
      {'F', "coins", 1000, 0},
      {'F', "coins", 2000, 0},
      {'D', "coins", 3000, 0},
      {'F', "tickets", 2, 0},
      {'F', "coins", 1000, 0},
      {'F', "freeze_boosters", 1, 0},
      {'F', "coins", 2000, 0},
      {'F', "5050_boosters", 1, 0},
      {'G', "coins", 3000, 0},
      {'D', "tickets", 10, 0},
      {'G', "tickets", 5, 0},
      {'G', "coins", 1500, 0},
      {'D', "coins", 2000, 0},
      {'D', "bullseye_boosters", 5, 0},
      {'F', "coins", 500, 0},
      {'F', "coins", 2000, 0},
      {'F', "bullseye_boosters", 1, 0},
      {'F', "coins", 1500, 0},
      {'F', "tickets", 2, 0},
      {'F', "coins", 1000, 0},
      {'G', "bullseye_boosters", 3, 0},
      {'F', "coins", 2000, 0},
      {'F', "items", 1, 7},
      {'D', "coins", 1500, 0},
      {'F', "coins", 1000, 0},
      {'F', "tickets", 2, 0},
      {'G', "coins", 2000, 0},
      {'F', "coins", 1000, 0},
      {'D', "freeze_boosters", 3, 0},
      {'F', "coins", 1500, 0},
      {'D', "coins", 1000, 0},
      {'F', "freeze_boosters", 1, 0},
      {'F', "coins", 1000, 0},
      {'F', "tickets", 2, 0},
      {'F', "coins", 600, 0},
      {'F', "coins", 1000, 0},
      {'F', "5050_boosters", 1, 0},
      {'G', "freeze_boosters", 2, 0},
      {'D', "5050_boosters", 3, 0},
      {'F', "coins", 1500, 0},
      {'D', "items", 1, 5},
      {'F', "tickets", 1, 0},
      {'D', "coins", 3000, 0},
      {'F', "coins", 1000, 0},
      {'G', "coins", 1000, 0},
      {'F', "coins", 2000, 0},
      {'G', "5050_boosters", 2, 0},
      {'F', "items", 1, 5},
      {'G', "coins", 3000, 0},
      {'G', "tickets", 5, 0},
      {'D', "tickets", 7, 0},
      {'D', "coins", 2000, 0},
      {'G', "coins", 1500, 0},
      {'G', "bullseye_boosters", 2, 0},
      {'D', "bullseye_boosters", 4, 0},
      {'G', "coins", 1000, 0},
      {'G', "freeze_boosters", 1, 0},
      {'D', "coins", 1500, 0},
      {'G', "coins", 5000, 0},
      {'G', "5050_boosters", 1, 0},
      {'G', "coins", 3000, 0},
      {'G', "tickets", 3, 0},
      {'D', "freeze_boosters", 2, 0},
      {'G', "coins", 1500, 0},
      {'D', "coins", 1000, 0},
      {'D', "5050_boosters", 2, 0},
      {'G', "bullseye_boosters", 2, 0},
      {'G', "coins", 2000, 0},
      {'G', "freeze_boosters", 2, 0},
      {'D', "items", 1, 7},
      {'G', "coins", 1000, 0},
      {'G', "5050_boosters", 1, 0},
      {'G', "coins", 3000, 0},
      {'D', "coins", 5000, 0},
      {'G', "tickets", 2, 0},
      {'D', "tickets", 5, 0},
      {'G', "coins", 1500, 0},
      {'G', "bullseye_boosters", 1, 0},
      {'G', "coins", 1000, 0},
      {'D', "coins", 2000, 0},
      {'G', "freeze_boosters", 1, 0},
      {'D', "bullseye_boosters", 3, 0},
      {'D', "coins", 1500, 0},
      {'D', "freeze_boosters", 1, 0},
      {'D', "coins", 1000, 0},
      {'D', "5050_boosters", 2, 0},
      {'D', "items", 1, 7},
      {'D', "coins", 3000, 0},
      {'D', "tickets", 3, 0},
      {'D', "coins", 2000, 0},
  };
  // The same pass is merged several times below, so a merge that altered its own tracks or kept
  // state between runs would show as a different order.
  const TrekvalePass pass = Season(1);
  EXPECT_EQ(Order(pass), expected);
  EXPECT_EQ(Order(pass), Order(pass)) << "the same on every merge";
  // Guards front() on the next line, which must not be called on an empty vector.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected.front(), Tier('F', "coins", 1000, 0)) << "the first free reward leads";
  // Counts the written list, not the pass. Together with the equality above, 30 entries per track
  // prove that the merge gives 90 tiers and loses or doubles none.
  std::map<char, int> perTrack;
  for (const auto& tier : expected) ++perTrack[std::get<0>(tier)];
  EXPECT_EQ(perTrack, (std::map<char, int>{{'D', 30}, {'F', 30}, {'G', 30}}));
  // Another season draws another order from the same tracks.
  EXPECT_NE(Order(Season(2)), expected);
}

TEST_F(TrekvalePassTest, AnEmptyFreeTrackStartsFromTheNextTrackWithRewards) {
  TrekvalePass pass;
  pass.PassSeason = 1;
  // An empty list is not the same as an unset one. Valid() accepts the first and refuses the
  // second, as the end of this test shows.
  pass.FreeRewards = std::vector<TrekvalePassReward>{};
  pass.GoldRewards = std::vector<TrekvalePassReward>{Reward("coins", 5), Reward("tickets", 6)};
  pass.DiamondRewards = std::vector<TrekvalePassReward>{Reward("coins", 7)};
  const std::vector<TrekvalePassReward> tiers = pass.MergedRewards();
  // 0 free, 2 gold and 1 diamond reward make 3 tiers. With no free reward to lead, the first gold
  // one (amount 5) takes tier 1.
  ASSERT_EQ(tiers.size(), 3u);
  EXPECT_EQ(tiers[0].TierType, TrekvalePassTierType::Gold);
  EXPECT_EQ(tiers[0].Amount, 5);
  // Emptying the tracks one by one takes the tier count from 3 to 1 and then to 0, so the merge
  // must also cope with having no first reward at all.
  pass.GoldRewards->clear();
  EXPECT_EQ(pass.MergedRewards().size(), 1u);
  pass.DiamondRewards->clear();
  EXPECT_TRUE(pass.MergedRewards().empty());
  EXPECT_TRUE(pass.Valid()) << "empty tracks are present";
  // Unsets the track instead of emptying it, which makes the pass incomplete.
  pass.GoldRewards.reset();
  EXPECT_FALSE(pass.Valid());
}

TEST_F(TrekvalePassTest, TokensReachTiersByTheirSummedCost) {
  const TrekvalePass pass = Season(1);
  // The tiers here cost 100 tokens each, 9000 for the 90 of them. With 250 tokens, tiers 1 and 2
  // are paid (200), so tier 3 is next and the range runs from 200 to 300. Exactly 300 already
  // reaches tier 3 and makes 4 the next. From 9000 on there is no next tier: the number is -1 and
  // both ends of the range are the total.
  const struct {
    int tokens;
    int next;
    std::pair<int, int> range;
  } cases[] = {
      {0, 1, {0, 100}},          {99, 1, {0, 100}},        {250, 3, {200, 300}},
      {300, 4, {300, 400}},      {8999, 90, {8900, 9000}}, {9000, -1, {9000, 9000}},
      {12000, -1, {9000, 9000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tokens);
    EXPECT_EQ(pass.GetNextTier(c.tokens), c.next);
    EXPECT_EQ(pass.GetTokensToNextTier(c.tokens), c.range);
  }
  // Reaches() works on a list that is already merged. Tier 2 costs 200 in sum and 250 tokens cover
  // it; tier 3 costs 300 and they do not. For tier 0 the first tier's 100 still counts, so 50
  // tokens are not enough.
  const std::vector<TrekvalePassReward> tiers = pass.MergedRewards();
  EXPECT_TRUE(TrekvalePass::Reaches(tiers, 250, 2));
  EXPECT_FALSE(TrekvalePass::Reaches(tiers, 250, 3));
  EXPECT_FALSE(TrekvalePass::Reaches(tiers, 50, 0)) << "tier 1 is always summed";
}

}  // namespace
