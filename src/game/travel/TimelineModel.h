#pragma once
// The city timeline as the backend sends it: the player's stars and, per
// city, its place on the strip, its souvenirs and its quest marks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"

namespace game {

struct TimelineLocationModel {
  static constexpr int kMaxStars = 5;

  int64_t Id = 0;
  std::string Name;
  int32_t StarsRequired = 0;
  int32_t Stars = 0;
  bool Visited = false;
  bool Current = false;
  bool Souvenir1 = false;
  bool Souvenir2 = false;
  bool Souvenir3 = false;
  std::string Souvenir1ImageUrl;
  std::string Souvenir2ImageUrl;
  std::string Souvenir3ImageUrl;
  std::string QuestPickupImageUrl;
  std::string QuestDropoffImageUrl;
  bool QuestPickupCompleted = false;
  bool QuestDropoffCompleted = false;

  // A missing id, count, name or address reads as 0 or empty. A flag other
  // than 0 or 1, or stars outside 0 to 5, make no city: the strip would
  // draw what the player does not have. `why` then says which field.
  static std::optional<TimelineLocationModel> Parse(const Json& json, std::string* why = nullptr);
};

struct TimelineModel {
  int64_t Stars = 0;
  int64_t LocationId = 0;
  std::vector<TimelineLocationModel> Locations;

  // None when "locations" is not a list or one of its cities is unusable.
  static std::optional<TimelineModel> Parse(const Json& json, std::string* why = nullptr);
};

}  // namespace game
