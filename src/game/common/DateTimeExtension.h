#pragma once
// Date-time helpers: Unix seconds of a clock reading, the next midnight and
// the time-left text of timers.
#include <cstdint>
#include <string>

#include "game/common/DateTime.h"

namespace game {

class DateTimeExtension {
 public:
  // Whole seconds from 1970-01-01 00:00:00 to the reading, truncated toward
  // zero. The kind is ignored and nothing is converted: a local time gives
  // seconds of the local wall clock.
  static int64_t ToUtcUnixTimestamp(const DateTime& dateTime);
  // Midnight at the start of the following day.
  static DateTime GetNextDay(const DateTime& dateTime);
  static TimeSpan GetRemainingTimeUntilEndOfDay(const DateTime& dateTime);
  // "2d 5h", "47h 10m", "5m 7s" until the moment, or "Ended" once it is past.
  static std::string GetTimeLeftString(const DateTime& dateTime,
                                       const std::string& separator = " ");
};

}  // namespace game
