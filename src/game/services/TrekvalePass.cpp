/*
 * Reads and writes a pass with a free, a gold and a diamond reward track, and merges the three
 * into one sequence of tiers. The merge is random in look but fixed by the season number. The tier
 * queries add up token costs along that merged order, so a tier's number and price depend on the
 * merge as much as on the tracks.
 */
#include "game/services/TrekvalePass.h"

#include <deque>
#include <random>

#include "game/services/FirebaseManager.h"

namespace game {
namespace {

constexpr const char* kRewardTypeKey = "reward_type";
constexpr const char* kAmountKey = "amount";
constexpr const char* kTokenCostKey = "token_cost";
constexpr const char* kItemIdKey = "item_id";
constexpr const char* kPassTimerKey = "pass_timer";
constexpr const char* kPassSeasonKey = "pass_season";
constexpr const char* kFreeKey = "free";
constexpr const char* kGoldKey = "gold";
constexpr const char* kDiamondKey = "diamond";
constexpr double kTakeBelow = 0.5;
// 2^32: one draw of the 32-bit generator as a fraction in [0, 1).
constexpr double kDrawScale = 4294967296.0;

using Track = std::vector<TrekvalePassReward>;

// An absent track is written as an empty list, so the key is there in either case.
OrderedJson ListToJson(const std::optional<Track>& rewards) {
  OrderedJson list = OrderedJson::array();
  if (rewards)
    for (const auto& r : *rewards) list.push_back(r.ToJson());
  return list;
}

// Works on copies, leaving the track as it is. The tier type is stamped here because the reward's
// JSON does not carry it; after the merge it alone tells which track a reward came from.
std::deque<TrekvalePassReward> Queue(const std::optional<Track>& track, TrekvalePassTierType type) {
  std::deque<TrekvalePassReward> q;
  if (!track) return q;
  for (TrekvalePassReward r : *track) {
    r.TierType = type;
    q.push_back(std::move(r));
  }
  return q;
}

}  // namespace

std::optional<TrekvalePassReward> TrekvalePassReward::FromJson(const Json& value,
                                                               std::string& error) {
  RemoteValueReader in(value, error);
  TrekvalePassReward r;
  if (!in.IsObject()) return std::nullopt;
  in.Read(kRewardTypeKey, r.RewardType);
  in.Read(kAmountKey, r.Amount);
  in.Read(kTokenCostKey, r.TokenCost);
  in.Read(kItemIdKey, r.ItemId);
  // Checked once after all reads: one bad field refuses the whole reward.
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJson TrekvalePassReward::ToJson() const {
  OrderedJson j = {{kRewardTypeKey, RewardType}, {kAmountKey, Amount}, {kTokenCostKey, TokenCost}};
  // The item id is written for item rewards only, though FromJson reads it for any type.
  if (RewardType == kItems) j[kItemIdKey] = ItemId;
  return j;
}

// Asks for presence, not content: an empty track counts.
bool TrekvalePass::Valid() const { return FreeRewards && GoldRewards && DiamondRewards; }

int TrekvalePass::Rewards() const {
  return FreeRewards ? static_cast<int>(FreeRewards->size()) : 0;
}

// Its own generator, seeded by the season: the order is the same on every
// device and run, and on the backend, which merges alike.
std::vector<TrekvalePassReward> TrekvalePass::MergedRewards() const {
  std::mt19937 gen(static_cast<uint32_t>(PassSeason) + kMergeSeedOffset);
  // The standard fixes the output of mt19937 but not that of its distributions, so the draw is
  // scaled by hand. A draw of 1073741824 gives 0.25 and takes; 3221225472 gives 0.75 and does not.
  const auto takes = [&gen] { return static_cast<double>(gen()) / kDrawScale < kTakeBelow; };
  std::deque<TrekvalePassReward> queues[] = {Queue(FreeRewards, TrekvalePassTierType::Free),
                                             Queue(GoldRewards, TrekvalePassTierType::Gold),
                                             Queue(DiamondRewards, TrekvalePassTierType::Diamond)};
  std::vector<TrekvalePassReward> merged;
  const auto anyLeft = [&queues] {
    for (const auto& q : queues)
      if (!q.empty()) return true;
    return false;
  };
  while (anyLeft()) {
    std::deque<TrekvalePassReward>* taken = nullptr;
    if (merged.empty()) {
      // The first tier takes no draw. Without free rewards it comes from
      // the first track that has any, else the loop would never end.
      for (auto& q : queues)
        if (!q.empty()) {
          taken = &q;
          break;
        }
    } else {
      // The empty test must stay first: an empty queue uses up no draw, and one draw more or less
      // would shift the rest of the order. With all queues filled the odds are 1/2 free, 1/4 gold,
      // 1/8 diamond.
      for (auto& q : queues)
        if (!q.empty() && takes()) {
          taken = &q;
          break;
        }
    }
    // No track took its draw, with odds of 1/8 while all three are filled; the next round draws
    // again.
    if (!taken) continue;
    merged.push_back(std::move(taken->front()));
    taken->pop_front();
  }
  return merged;
}

// Tiers count from 1, and `tier` is clamped to the list. With costs 10, 20 and 30, tier 2 needs 30
// tokens, tier 0 is read as 1 and tier 9 as 3.
bool TrekvalePass::Reaches(const std::vector<TrekvalePassReward>& tiers, int tokens, int tier) {
  int64_t sum = 0;
  const int last = std::min<int>(std::max(tier, 1), static_cast<int>(tiers.size()));
  for (int t = 0; t < last; ++t) sum += tiers[t].TokenCost;
  return tokens >= sum;
}

// With costs 10, 20 and 30, 9 tokens give tier 1, exactly 10 give tier 2, and 60 give -1, as
// nothing is left to reach.
int TrekvalePass::GetNextTier(int tokens) const {
  const std::vector<TrekvalePassReward> tiers = MergedRewards();
  int64_t sum = 0;
  for (size_t t = 0; t < tiers.size(); ++t) {
    sum += tiers[t].TokenCost;
    if (tokens < sum) return static_cast<int>(t) + 1;
  }
  return -1;
}

// Gives the token totals around the current position. With costs 10, 20 and 30, 15 tokens give
// {10, 30}; from 60 on both are 60.
std::pair<int, int> TrekvalePass::GetTokensToNextTier(int tokens) const {
  int lower = 0;
  int upper = 0;
  for (const TrekvalePassReward& tier : MergedRewards()) {
    upper += tier.TokenCost;
    if (tokens < upper) break;
    lower += tier.TokenCost;
  }
  return {lower, upper};
}

std::optional<TrekvalePass> TrekvalePass::FromJson(const Json& value, std::string& error) {
  RemoteValueReader in(value, error);
  TrekvalePass s;
  if (!in.IsObject()) return std::nullopt;
  in.Read(kPassTimerKey, s.PassTimer);
  in.Read(kPassSeasonKey, s.PassSeason);
  // A track that is there, even empty, is present; absent or null is not.
  const auto track = [&](const char* key, std::optional<Track>& out) {
    const Json* v = JsonReader::Find(value, key);
    if (!v || v->is_null()) return;
    Track list;
    in.ReadList(key, list);
    out = std::move(list);
  };
  track(kFreeKey, s.FreeRewards);
  track(kGoldKey, s.GoldRewards);
  track(kDiamondKey, s.DiamondRewards);
  if (!in.ok()) return std::nullopt;
  return s;
}

OrderedJson TrekvalePass::ToJson() const {
  return {{kPassTimerKey, PassTimer},
          {kPassSeasonKey, PassSeason},
          {kFreeKey, ListToJson(FreeRewards)},
          {kGoldKey, ListToJson(GoldRewards)},
          {kDiamondKey, ListToJson(DiamondRewards)}};
}

}  // namespace game
