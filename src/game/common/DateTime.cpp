/*
 * Implements the tick arithmetic of durations and calendar readings. Component sums are built in
 * 128 bits and saturated to int64, and DateTime's constructors then clamp to the calendar, so
 * oversized input ends at a limit instead of overflowing. Year, month and day come from
 * std::chrono's civil calendar, the present moment from the world's clock.
 */
#include "game/common/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/WallClock.h"
#include "engine/World.h"

namespace game {
namespace {

using Wide = __int128;  // wide enough for any sum of scaled int components
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr std::chrono::sys_days kFirstDay{std::chrono::year{1} / 1 / 1};  // tick 0

int64_t Saturate(Wide v) { return static_cast<int64_t>(std::clamp<Wide>(v, kInt64Min, kInt64Max)); }

int64_t ClampTicks(int64_t t) { return std::clamp(t, DateTime::MinTicks, DateTime::MaxTicks); }

// Days from 0001-01-01 to the first day of that month.
int64_t DaysToMonthStart(int64_t year, int month) {
  using namespace std::chrono;
  sys_days first =
      year_month_day{std::chrono::year{static_cast<int>(year)},
                     std::chrono::month{static_cast<unsigned>(month)}, std::chrono::day{1}};
  return (first - kFirstDay).count();
}

int64_t TicksFromParts(int year, int month, int day, int hour, int minute, int second,
                       int millisecond) {
  // Carry months into years first, then everything else as plain offsets.
  int64_t months = static_cast<int64_t>(year) * 12 + (static_cast<int64_t>(month) - 1);
  // Rounds the division down, so that the month left over stays within the year for negative
  // totals too: year 0, month 0 gives months = -1, y = -1 and m = 12.
  int64_t y = months >= 0 ? months / 12 : -((-months + 11) / 12);
  int m = static_cast<int>(months - y * 12) + 1;
  if (y < 0) return DateTime::MinTicks;  // far before year 1 whatever the rest says
  // Year 10000 itself goes on, because the smaller parts can pull it back: day 0 of its January is
  // 9999-12-31. Bounding y also keeps it within the range of std::chrono::year.
  if (y > 10000) return DateTime::MaxTicks;
  Wide t = Wide(DaysToMonthStart(y, m) + (static_cast<int64_t>(day) - 1)) * TimeSpan::TicksPerDay +
           Wide(hour) * TimeSpan::TicksPerHour + Wide(minute) * TimeSpan::TicksPerMinute +
           Wide(second) * TimeSpan::TicksPerSecond +
           Wide(millisecond) * TimeSpan::TicksPerMillisecond;
  return ClampTicks(Saturate(t));
}

std::chrono::year_month_day Civil(int64_t ticks) {
  using namespace std::chrono;
  return year_month_day{kFirstDay + days{ticks / TimeSpan::TicksPerDay}};
}

// Whole units exactly, the fraction rounded to the nearest tick.
int64_t ScaledTicks(double value, int64_t unit) {
  if (std::isnan(value)) return 0;
  // Past this any result is outside the calendar; stop before int64 overflows.
  const int64_t wholeUnits = DateTime::MaxTicks / unit + 1;
  // For days this is 3,652,059, the length of the whole calendar, so a clamped value still carries
  // any reading to the end it points at.
  const double limit = static_cast<double>(wholeUnits);
  value = std::clamp(value, -limit, limit);
  double whole = std::trunc(value);
  // Scaling the whole part as an integer keeps it exact, and just the fraction goes through
  // floating point: 1.5 days gives 864,000,000,000 + 432,000,000,000 ticks.
  return static_cast<int64_t>(whole) * unit +
         std::llround((value - whole) * static_cast<double>(unit));
}

// Prefers the current world's clock, so time follows the world that is running; without a world,
// one clock kept for the process answers instead.
const engine::WallClock& Clock() {
  if (engine::World* w = engine::World::CurrentOrNull()) return w->clock();
  static const engine::WallClock real(false);
  return real;
}

int64_t UtcTicksNow(const engine::WallClock& clock) {
  // Floor rounds toward the past for moments before 1970 as well, where a plain duration_cast
  // would round toward zero.
  auto since = std::chrono::floor<Ticks>(clock.UtcNow().time_since_epoch());
  return DateTime::UnixEpochTicks + since.count();
}

TimeSpan FromUnits(double value, int64_t unit) {
  if (std::isnan(value)) return TimeSpan();
  double ticks = value * static_cast<double>(unit);
  // 2^63 as a double; anything at or past it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  // The limits must be tested before the conversion, since llround gives no defined result for a
  // value outside int64. In range, 1.5 seconds becomes 15,000,000 ticks.
  if (ticks >= kLimit) return TimeSpan(kInt64Max);
  if (ticks <= -kLimit) return TimeSpan(kInt64Min);
  return TimeSpan(std::llround(ticks));
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

// The parts are simply added, so they may exceed their usual range or differ in sign: 1 hour and
// -90 minutes give minus 30 minutes.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(Saturate(Wide(days) * TicksPerDay + Wide(hours) * TicksPerHour +
                      Wide(minutes) * TicksPerMinute + Wide(seconds) * TicksPerSecond +
                      Wide(milliseconds) * TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }

// Widening comes first because the negation of the smallest int64 does not fit; it saturates to
// the largest.
TimeSpan TimeSpan::operator-() const { return TimeSpan(Saturate(-Wide(ticks_))); }
TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(Saturate(Wide(a.ticks_) + b.ticks_)); }
TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(Saturate(Wide(a.ticks_) - b.ticks_)); }

// Clamping here and in TicksFromParts keeps ticks_ between MinTicks and MaxTicks. Civil and the
// remainder-based getters rely on it not being negative, and the plain subtraction of two readings
// relies on it to fit in int64.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : DateTime(year, month, day, hour, minute, second, millisecond, DateTimeKind::Unspecified) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(TicksFromParts(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::Now() {
  const engine::WallClock& clock = Clock();
  // The offset moves the UTC reading to local wall time. Comparisons ignore the kind, so a result
  // of Now() set against one of UtcNow() is off by this offset.
  int64_t offset = static_cast<int64_t>(clock.UtcOffsetSeconds()) * TimeSpan::TicksPerSecond;
  return DateTime(UtcTicksNow(clock) + offset, DateTimeKind::Local);
}

DateTime DateTime::UtcNow() { return DateTime(UtcTicksNow(Clock()), DateTimeKind::Utc); }

int DateTime::Year() const { return static_cast<int>(Civil(ticks_).year()); }
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month()));
}
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day())); }

// Dropping the remainder works because tick 0 is itself a midnight.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

// A day is a fixed 24 hours here, so a daylight-saving change does not shift the clock reading.
DateTime DateTime::AddDays(double days) const {
  return AddTicks(ScaledTicks(days, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(ScaledTicks(seconds, TimeSpan::TicksPerSecond));
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  return DateTime(Saturate(Wide(ticks_) + ticks), kind_);
}

DateTime operator-(DateTime t, TimeSpan s) {
  return DateTime(Saturate(Wide(t.ticks_) - s.Ticks()), t.kind_);
}

}  // namespace game
