/*
 * Derives timer values and texts from DateTime's ticks. Time left is measured against
 * DateTime::Now() with kinds ignored, so the moment passed in has to be a local reading.
 */
#include "game/common/DateTimeExtension.h"

#include <cmath>

namespace game {
namespace {

constexpr const char* kEnded = "Ended";
constexpr const char* kDays = "d";
constexpr const char* kHours = "h";
constexpr const char* kMinutes = "m";
constexpr const char* kSeconds = "s";

// Whole units are taken in single precision, as the timers always showed them.
int FloorSingle(double value) { return static_cast<int>(std::floor(static_cast<float>(value))); }

}  // namespace

int64_t DateTimeExtension::ToUtcUnixTimestamp(const DateTime& dateTime) {
  return (dateTime.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

DateTime DateTimeExtension::GetNextDay(const DateTime& dateTime) {
  return dateTime.Date().AddDays(1);
}

// Exactly at midnight this is a full 24 hours, not zero.
TimeSpan DateTimeExtension::GetRemainingTimeUntilEndOfDay(const DateTime& dateTime) {
  return GetNextDay(dateTime) - dateTime;
}

std::string DateTimeExtension::GetTimeLeftString(const DateTime& dateTime,
                                                 const std::string& separator) {
  const TimeSpan span = dateTime - DateTime::Now();
  // The moment itself is not yet past: a span of zero shows "0m 0s".
  if (span.TotalSeconds() < 0) return kEnded;
  // Days appear from two full days on; below that the hours run up to 47. A span of 47 h 10 min 30
  // s has TotalHours 47.175 and shows "47h 10m".
  if (span.TotalDays() >= 2)
    return std::to_string(FloorSingle(span.TotalDays())) + kDays + separator +
           std::to_string(span.Hours()) + kHours;
  if (span.TotalHours() >= 1)
    return std::to_string(FloorSingle(span.TotalHours())) + kHours + separator +
           std::to_string(span.Minutes()) + kMinutes;
  return std::to_string(span.Minutes()) + kMinutes + separator + std::to_string(span.Seconds()) +
         kSeconds;
}

}  // namespace game
