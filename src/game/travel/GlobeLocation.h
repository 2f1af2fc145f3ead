#pragma once
// A city as the globe reply describes it, and a friend who stands in one.
#include <cstdint>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

struct GlobeLocation {
  int64_t Id = 0;
  std::string Name;
  // Players there now; only the monitor's reply counts them.
  int64_t CurrentUsers = 0;
  bool IsEarlyAccess = false;
  // Seconds since 1970 read as local time: when the early access opens the
  // city, or the local time the entry was read.
  int64_t EarlyAccessTime = 0;
  int32_t RequiredStars = 0;
  int32_t UnlockPrice = 0;
  int32_t TravelNowPrice = 0;
  bool Locked = true;
  bool ComingSoon = false;

  // One entry of the reply's "locations"; the player's stars open a city
  // as its "unlocked" flag does.
  static GlobeLocation FromEntry(const Json& entry, int64_t playerStars, int64_t localNow);
  // The entry's claimed stars: none for a city he has not visited.
  static int ClaimedStars(const Json& entry);
  // Whether its lock comes off on the globe: not coming soon, and opened
  // or within his stars.
  static bool Unlocks(const Json& entry, int64_t playerStars);
};

struct GlobeLocationFriend {
  int64_t Id = 0;
  int64_t LocationId = 0;
  std::string FacebookId;
  std::string Name;

  static GlobeLocationFriend FromEntry(const Json& entry);
};

}  // namespace game
