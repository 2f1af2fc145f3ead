#pragma once
// The wall clock: the date and local time the game shows and computes with.
// Real in the program; on a virtual clock a test sets it, and it then runs
// on with the world's unscaled time.
#include <chrono>
#include <cstdint>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  explicit WallClock(bool virtualClock);

  // Seconds since 1970 (UTC) now.
  int64_t UnixNow() const;
  TimePoint UtcNow() const;
  // The local time zone's offset from UTC, in seconds, now.
  int UtcOffsetSeconds() const;
  // Seconds since 1970 of the local wall clock (UTC plus the offset).
  int64_t LocalUnixNow() const { return UnixNow() + UtcOffsetSeconds(); }

  // Virtual clock only: the date now and the zone offset.
  void Set(int64_t unixSeconds, int utcOffsetSeconds = 0);
  void SetOffset(int utcOffsetSeconds);
  // Called by the world each frame with its unscaled time.
  void Advance(double realtime) { realtime_ = realtime; }
  bool isVirtual() const { return virtual_; }

 private:
  bool virtual_;
  double base_ = 0;  // unix seconds at realtimeAtSet_
  double realtimeAtSet_ = 0;
  double realtime_ = 0;
  int offset_ = 0;
};

}  // namespace engine
