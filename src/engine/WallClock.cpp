/*
 * Gives the time and zone offset either from the system or, on a virtual clock, from a base date
 * plus the realtime passed since it was set.
 */
#include "engine/WallClock.h"

#include <cmath>
#include <ctime>

namespace engine {

WallClock::WallClock(bool virtualClock) : virtual_(virtualClock) {
  // A virtual clock starts on a fixed, ordinary day: 2026-03-02 12:00 UTC.
  if (virtual_) base_ = 1772452800.0;
}

WallClock::TimePoint WallClock::UtcNow() const {
  if (!virtual_) return std::chrono::system_clock::now();
  // Set to 1000 at realtime 5, the clock reads 1002.5 at realtime 7.5, and UnixNow cuts that to
  // 1002.
  double t = base_ + (realtime_ - realtimeAtSet_);
  return TimePoint(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(t)));
}

int64_t WallClock::UnixNow() const {
  return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

int WallClock::UtcOffsetSeconds() const {
  if (virtual_) return offset_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

void WallClock::Set(int64_t unixSeconds, int utcOffsetSeconds) {
  base_ = static_cast<double>(unixSeconds);
  // Without this new anchor, time already elapsed would be added to the new date.
  realtimeAtSet_ = realtime_;
  offset_ = utcOffsetSeconds;
}

void WallClock::SetOffset(int utcOffsetSeconds) { offset_ = utcOffsetSeconds; }

}  // namespace engine
