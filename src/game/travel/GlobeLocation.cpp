/*
 * Reads city and friend records out of the globe reply's JSON entries. FromEntry fills a whole
 * record, while ClaimedStars and Unlocks each answer one question straight from the entry without
 * building one.
 */
#include "game/travel/GlobeLocation.h"

namespace game {
namespace {
bool Is1(const Json& entry, const char* key) { return JsonReader::Long(entry, key) == 1; }
}  // namespace

GlobeLocation GlobeLocation::FromEntry(const Json& entry, int64_t playerStars, int64_t localNow) {
  GlobeLocation l;
  l.Id = JsonReader::Long(entry, "id");
  l.Name = JsonReader::String(entry, "name");
  l.RequiredStars = JsonReader::Int(entry, "stars_required");
  l.UnlockPrice = JsonReader::Int(entry, "unlock_price");
  l.TravelNowPrice = JsonReader::Int(entry, "travel_now_price");
  l.ComingSoon = Is1(entry, "coming_soon");
  l.IsEarlyAccess = Is1(entry, "pending_early_access");
  // Without early access the time is simply localNow, so it never lies ahead of the moment of
  // reading.
  l.EarlyAccessTime =
      l.IsEarlyAccess ? JsonReader::Long(entry, "pending_early_access_unlock") : localNow;
  // With stars_required 10, a player with 12 stars gets the city open even if "unlocked" is 0.
  // Unlike Unlocks, this ignores "coming_soon".
  l.Locked = !(Is1(entry, "unlocked") || playerStars >= l.RequiredStars);
  return l;
}

int GlobeLocation::ClaimedStars(const Json& entry) {
  if (!Is1(entry, "visited")) return 0;
  int n = 0;
  for (int star = 1; star <= 5; ++star)
    n += Is1(entry, ("star" + std::to_string(star) + "_claimed").c_str());
  return n;
}

bool GlobeLocation::Unlocks(const Json& entry, int64_t playerStars) {
  return !Is1(entry, "coming_soon") &&
         (Is1(entry, "unlocked") || playerStars >= JsonReader::Long(entry, "stars_required"));
}

GlobeLocationFriend GlobeLocationFriend::FromEntry(const Json& entry) {
  return {JsonReader::Long(entry, "id"), JsonReader::Long(entry, "location_id"),
          JsonReader::String(entry, "facebook_id"), JsonReader::String(entry, "name")};
}

}  // namespace game
