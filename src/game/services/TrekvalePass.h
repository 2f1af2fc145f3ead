#pragma once
// One season of the season pass, as the remote settings define it: its
// length, its number and three reward tracks. The tracks merge into one
// numbered ladder of tiers in an order fixed by the season's number, so
// every device (and the backend) numbers the tiers alike.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/common/JsonReader.h"
#include "game/common/TrekvalePassTierType.h"

namespace game {

struct TrekvalePassReward {
  // Reward types; any other shows and grants nothing.
  static constexpr const char* kCoins = "coins";
  static constexpr const char* kTickets = "tickets";
  static constexpr const char* kFreezeBoosters = "freeze_boosters";
  static constexpr const char* k5050Boosters = "5050_boosters";
  static constexpr const char* kBullseyeBoosters = "bullseye_boosters";
  static constexpr const char* kItems = "items";

  // Set by the merge; not part of the document.
  TrekvalePassTierType TierType = TrekvalePassTierType::Free;
  std::string RewardType;
  int64_t Amount = 0;
  int64_t ItemId = 0;  // only for items; 0 otherwise
  // Tokens needed on top of all earlier tiers.
  int TokenCost = 0;

  // Read leniently; none with the reason when it does not fit.
  static std::optional<TrekvalePassReward> FromJson(const Json& value, std::string& error);
  OrderedJson ToJson() const;
  bool operator==(const TrekvalePassReward&) const = default;
};

struct TrekvalePass {
  // The merge's generator starts from the season plus this.
  static constexpr uint32_t kMergeSeedOffset = 3412654;

  int PassSeason = 0;
  int64_t PassTimer = 0;  // the season's length in seconds
  // Absent and empty differ: a definition without a track is not valid.
  std::optional<std::vector<TrekvalePassReward>> DiamondRewards;
  std::optional<std::vector<TrekvalePassReward>> GoldRewards;
  std::optional<std::vector<TrekvalePassReward>> FreeRewards;

  // All three tracks are present (empty ones count).
  bool Valid() const;
  // The number of free rewards.
  int Rewards() const;
  // The tiers in order, tier 1 first; built afresh on each call, always in
  // the same order for the same definition.
  std::vector<TrekvalePassReward> MergedRewards() const;
  // The first tier the tokens do not reach, or -1 when they reach all.
  int GetNextTier(int tokens) const;
  // The summed cost through the last reached tier and through the first
  // tier out of reach; both the total when every tier is reached.
  std::pair<int, int> GetTokensToNextTier(int tokens) const;
  // The tokens reach tier `tier` of the merged list (tier 1 is always summed).
  static bool Reaches(const std::vector<TrekvalePassReward>& tiers, int tokens, int tier);

  // Read leniently; none with the reason when it does not fit.
  static std::optional<TrekvalePass> FromJson(const Json& value, std::string& error);
  // The definition as the remote settings carry it (the in-code defaults).
  OrderedJson ToJson() const;
  bool operator==(const TrekvalePass&) const = default;
};

}  // namespace game
