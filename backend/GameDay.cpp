/*
 * Counts a player's game day from his registration and tells night from day on his local clock,
 * using plain arithmetic with no stored state.
 */
#include "backend/GameDay.h"

#include <algorithm>

#include "backend/AccountScripts.h"

namespace backend {
namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kNightStarts = 20;
constexpr std::int64_t kNightEnds = 6;

}  // namespace

std::int64_t GameDay(bool registered, std::int64_t registeredAt, std::int64_t now,
                     std::int64_t fixedDay) {
  if (!registered) return 0;
  if (fixedDay > 0) return fixedDay;
  // Days are compared, not elapsed hours: registering at 23:59 UTC and asking at 00:01 gives day
  // 2.
  return DayOf(now) - DayOf(registeredAt) + 1;
}

bool IsNightAt(std::int64_t now, std::int64_t utcOffsetHours) {
  const std::int64_t offset = std::clamp(utcOffsetHours, kMinUtcOffset, kMaxUtcOffset);
  const std::int64_t local = now + offset * kSecondsPerHour;
  // Taking off the local day's start leaves 0 to 23: 22:00 UTC at offset 3 is hour 1 of the next
  // day.
  const std::int64_t hour = (local - DayOf(local) * kSecondsPerDay) / kSecondsPerHour;
  // Night runs across midnight, so either bound is enough.
  return hour >= kNightStarts || hour < kNightEnds;
}

}  // namespace backend
