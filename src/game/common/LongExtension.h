#pragma once
// Helpers on 64-bit integers: distance units and Unix seconds to dates.
#include <cstdint>

#include "game/common/DateTime.h"

namespace game {

class LongExtension {
 public:
  // Computed in single precision and rounded halves to even.
  static int64_t KmToMi(int64_t kms);
  static int64_t MiToKm(int64_t mis);
  // 1970-01-01 00:00:00 plus the seconds, of kind UTC.
  static DateTime ToUtcDateTime(int64_t unixDate);
  // 1970-01-01 00:00:00 plus the seconds, of kind local, without conversion:
  // the inverse of DateTimeExtension::ToUtcUnixTimestamp on a local time.
  static DateTime ToLocalDateTime(int64_t unixDate);
};

}  // namespace game
