#pragma once
// The transport kinds every travel screen shares; the backend's
// "travel_type_id" and the form field "t" carry these numbers.
#include <cstdint>
#include <optional>

namespace game {

enum class TransportationTypes : int32_t { FLIGHT = 1, TRAIN = 2, BOAT = 3, BUS = 4 };

// The kind a number names; none for any other number (there is no 0).
inline std::optional<TransportationTypes> ToTransportationType(int64_t value) {
  if (value < 1 || value > 4) return std::nullopt;
  return static_cast<TransportationTypes>(value);
}

}  // namespace game
