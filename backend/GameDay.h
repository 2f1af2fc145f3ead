#pragma once
// The player's game day and the time of day, as every script that reports
// them counts them, so that no two replies disagree.
#include <cstdint>

namespace backend {

// An account's game day: 1 on the day it registered, counted in whole UTC
// days; 0 while it has not registered. A fixed day above 0 (the server's
// option for trying out a given day) replaces the count for registered
// accounts.
std::int64_t GameDay(bool registered, std::int64_t registeredAt, std::int64_t now,
                     std::int64_t fixedDay = 0);

// The offsets from UTC, in hours, that clocks have.
inline constexpr std::int64_t kMinUtcOffset = -12;
inline constexpr std::int64_t kMaxUtcOffset = 14;

// Whether it is night for a caller whose clock is utcOffsetHours from UTC
// (clamped to the offsets that exist): from 20:00 until 06:00.
bool IsNightAt(std::int64_t now, std::int64_t utcOffsetHours);

}  // namespace backend
