#include "game/common/LongExtension.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kMilesPerKm = 0.6213712f;

// Nearest whole number, halves to even (the default rounding mode), held
// inside the 64-bit range.
int64_t RoundToInt64(float value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(static_cast<double>(value));
  // 2^63 as a double: the first value past the range.
  constexpr double kLimit = 9223372036854775808.0;
  if (r >= kLimit) return std::numeric_limits<int64_t>::max();
  if (r < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

}  // namespace

int64_t LongExtension::KmToMi(int64_t kms) {
  return RoundToInt64(static_cast<float>(kms) * kMilesPerKm);
}

int64_t LongExtension::MiToKm(int64_t mis) {
  return RoundToInt64(static_cast<float>(mis) / kMilesPerKm);
}

DateTime LongExtension::ToUtcDateTime(int64_t unixDate) {
  return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddSeconds(static_cast<double>(unixDate));
}

DateTime LongExtension::ToLocalDateTime(int64_t unixDate) {
  return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Local)
      .AddSeconds(static_cast<double>(unixDate));
}

}  // namespace game
