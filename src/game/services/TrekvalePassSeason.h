#pragma once
// One season of the season pass, as the remote settings define it: its
// length, its number and three reward tracks of tiers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"

namespace game {

struct TrekvalePassReward {
  // Reward types.
  static constexpr const char* kCoins = "coins";
  static constexpr const char* kTickets = "tickets";
  static constexpr const char* kFreezeBoosters = "freeze_boosters";
  static constexpr const char* k5050Boosters = "5050_boosters";
  static constexpr const char* kBullseyeBoosters = "bullseye_boosters";
  static constexpr const char* kItems = "items";

  std::string reward_type;
  int64_t amount = 0;
  int token_cost = 0;
  int64_t item_id = 0;  // only for items; 0 otherwise

  // Read leniently; none with the reason when it does not fit.
  static std::optional<TrekvalePassReward> FromJson(const Json& value, std::string& error);
  OrderedJson ToJson() const;
  bool operator==(const TrekvalePassReward&) const = default;
};

struct TrekvalePassSeason {
  int64_t pass_timer = 0;  // the season's length in seconds
  int pass_season = 0;     // the season's number
  std::vector<TrekvalePassReward> free;
  std::vector<TrekvalePassReward> gold;
  std::vector<TrekvalePassReward> diamond;

  // Read leniently; none with the reason when it does not fit.
  static std::optional<TrekvalePassSeason> FromJson(const Json& value, std::string& error);
  // The definition as the remote settings carry it (the in-code defaults).
  OrderedJson ToJson() const;
  bool operator==(const TrekvalePassSeason&) const = default;
};

}  // namespace game
