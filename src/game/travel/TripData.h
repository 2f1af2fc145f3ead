#pragma once
// One of a city's trips, and their fetch ("get_location_trips.php").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"

namespace game {

struct TripData {
  static constexpr const char* kTripsScript = "get_location_trips.php";

  int64_t TripId = 0;
  int32_t TripOrder = 0;
  int64_t QuestionCategoryId = 0;
  int32_t Tickets = 0;
  std::string Name;
  std::string ImageUrl;

  // None when the value is no object.
  static std::optional<TripData> Read(const Json& value);
  // The city's trips, or none on any failure: no reply, "success" not
  // true, a code other than 0, no "data", or data that is no list of trips.
  static void GetLocationTrips(
      std::function<void(std::optional<std::vector<TripData>>)> onComplete);
};

}  // namespace game
