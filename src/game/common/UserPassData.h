#pragma once
// The player's season pass as the user-data record keeps it: season, tier,
// tokens, claimed tiers and the current set of missions.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/common/TrekvalePassTierType.h"
#include "game/common/UserPassMissionType.h"

namespace game {

struct UserPassMission {
  UserPassMissionType MissionType = UserPassMissionType::Jobs;
  int Reward = 0;  // tokens for completing it
  int Target = 0;
  int Current = 0;
  bool Claimed = false;

  bool operator==(const UserPassMission&) const = default;
};

struct UserPassMissions {
  int64_t ExpiresAt = 0;  // local wall-clock seconds since 1970
  std::optional<std::vector<UserPassMission>> Missions;

  bool operator==(const UserPassMissions&) const = default;
};

struct UserPassData {
  // A pass ends its cooldown this long after it expires.
  static constexpr int64_t kCooldownSeconds = 48 * 3600;

  int Season = 1;
  int64_t ExpiresAt = 0;  // local wall-clock seconds since 1970; 0 = none
  TrekvalePassTierType Tier = TrekvalePassTierType::Free;
  int Tokens = 0;
  std::optional<std::vector<int>> ClaimedTiers;
  std::optional<UserPassMissions> Missions;

  // ExpiresAt plus the cooldown, or 0 while there is no pass.
  int64_t CooldownExpiresAt() const { return ExpiresAt != 0 ? ExpiresAt + kCooldownSeconds : 0; }

  bool operator==(const UserPassData&) const = default;
};

}  // namespace game
