#pragma once
// A calendar date and time of day in 100-nanosecond ticks since
// 0001-01-01 00:00:00 (proleptic Gregorian), with a kind that says whether
// the reading is UTC, local or unspecified. Stored tick texts and Unix
// seconds of other parts of the game are on this scale.
#include <compare>
#include <cstdint>

namespace game {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A signed duration in ticks.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  // Rounded to the nearest tick; out-of-range values saturate.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);

  constexpr int64_t Ticks() const { return ticks_; }
  // Whole parts, truncated toward zero; all have the sign of the span.
  int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  TimeSpan operator-() const;
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a.ticks_ == b.ticks_; }
  friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) { return a.ticks_ <=> b.ticks_; }

 private:
  int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  constexpr DateTime() = default;  // 0001-01-01 00:00:00, unspecified
  // Ticks outside the calendar's range are clamped to its ends.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Components past their range carry into the next larger one (month 13 is
  // January of the next year, day 0 the last day of the month before), so a
  // bad date never fails; the result is clamped to the calendar's range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0);
  DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind);

  // The device's local wall clock, kind local.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime MinValue() { return DateTime(MinTicks); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
  }
  // Midnight at the start of the same day, same kind.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Rounded to the nearest tick; results past the calendar's ends are clamped.
  DateTime AddDays(double days) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(int64_t ticks) const;

  // Arithmetic and comparison use the clock reading alone; kinds are ignored.
  friend DateTime operator+(DateTime t, TimeSpan s) { return t.AddTicks(s.Ticks()); }
  friend DateTime operator-(DateTime t, TimeSpan s);
  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace game
