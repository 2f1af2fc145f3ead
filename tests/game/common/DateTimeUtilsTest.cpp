/*
 * Checks the game's calendar time, its spans, the conversions to and from Unix seconds, the
 * rounding of distances and the text for time left, against values worked out by hand. The first
 * tests pass in each time they use and need no world. WallClockDateTest sets the world's clock
 * with local time one hour ahead of UTC, since Now(), UtcNow() and the time-left text depend on
 * it. A rule runs through all of them: a time's kind is a label that is carried along, and neither
 * comparing nor subtracting converts by it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "WorldTest.h"
#include "game/common/DateTime.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/LongExtension.h"

namespace game {
// Readable failures: the calendar reading instead of raw bytes.
static void PrintTo(const DateTime& t, std::ostream* os) {
  *os << t.Year() << "-" << t.Month() << "-" << t.Day() << " " << t.Hour() << ":" << t.Minute()
      << ":" << t.Second() << "." << t.Millisecond() << " (ticks " << t.Ticks() << ", kind "
      << static_cast<int>(t.Kind()) << ")";
}
}  // namespace game

namespace {

using game::DateTime;
using game::DateTimeExtension;
using game::DateTimeKind;
using game::LongExtension;
using game::TimeSpan;

constexpr int64_t kMarch2Noon = 1772452800;  // 2026-03-02 12:00:00 UTC
// A tick is 100 ns, so a second has ten million and a millisecond 10,000.
constexpr int64_t kTicksPerSecond = 10'000'000;

// Each row is checked both ways, from parts to ticks and from ticks to parts, so two mistakes that
// cancel out in a round trip would still show.
TEST(DateTimeTest, CalendarReadingAndTicksAgree) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
    int64_t ticks;
  };
  // Ticks count from 1 January of year 1. 1970 begins 719,162 days later, and that times
  // 864,000,000,000 ticks a day gives 621,355,968,000,000,000. MaxTicks is the last tick of year
  // 9999, so its last full millisecond starts 9,999 ticks earlier.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000},
      {2026, 3, 2, 12, 0, 0, 0, DateTime::UnixEpochTicks + kMarch2Noon * kTicksPerSecond},
      // Leap day, last millisecond of it: 2024-02-29 is Unix day 1709164800.
      {2024, 2, 29, 23, 59, 59, 999,
       DateTime::UnixEpochTicks + (1709164800 + 86399) * kTicksPerSecond + 999 * 10'000},
      {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9'999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    DateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(built.Ticks(), c.ticks);
    DateTime read(c.ticks);
    EXPECT_EQ(read.Year(), c.year);
    EXPECT_EQ(read.Month(), c.month);
    EXPECT_EQ(read.Day(), c.day);
    EXPECT_EQ(read.Hour(), c.hour);
    EXPECT_EQ(read.Minute(), c.minute);
    EXPECT_EQ(read.Second(), c.second);
    EXPECT_EQ(read.Millisecond(), c.millisecond);
  }
}

TEST(DateTimeTest, NextDayFollowsTheGregorianCalendar) {
  struct Case {
    DateTime day, next;
  };
  const Case cases[] = {
      {DateTime(2024, 2, 28), DateTime(2024, 2, 29)},
      {DateTime(2000, 2, 28), DateTime(2000, 2, 29)},  // divisible by 400: leap
      {DateTime(2100, 2, 28), DateTime(2100, 3, 1)},   // divisible by 100 only: not
      {DateTime(2025, 12, 31), DateTime(2026, 1, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.day.AddDays(1), c.next);
}

TEST(DateTimeTest, BadPartsCarryAndResultsStayInTheCalendar) {
  // Parts out of range carry into the next larger one and are not refused: month 13 is January of
  // the next year, and day 0 is the last day of the month before.
  EXPECT_EQ(DateTime(2025, 13, 1), DateTime(2026, 1, 1));
  EXPECT_EQ(DateTime(2026, 3, 0), DateTime(2026, 2, 28));
  EXPECT_EQ(DateTime(2026, 1, 1, 25, 0, 0), DateTime(2026, 1, 2, 1, 0, 0));
  EXPECT_EQ(DateTime(2026, 1, 1, 0, -1, 0), DateTime(2025, 12, 31, 23, 59, 0));
  EXPECT_EQ(DateTime(0, 1, 1), DateTime::MinValue());
  // Results outside years 1 to 9999 stop at the nearest end of the calendar.
  EXPECT_EQ(DateTime(10000, 1, 1), DateTime::MaxValue());
  // All parts at their largest must be added up without overflowing on the way, or the sum could
  // wrap round to an early date.
  EXPECT_EQ(DateTime(2026, 1, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX), DateTime::MaxValue());
  EXPECT_EQ(DateTime(INT_MIN, INT_MIN, INT_MIN), DateTime::MinValue());
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(5), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  // So many days fit no 64-bit tick count, and converting such a double straight to an integer is
  // undefined in C++. The limit has to be applied first.
  EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e300), DateTime::MaxValue());
}

TEST(DateTimeTest, SpansHaveSignedPartsAndKindsDoNotMatter) {
  // Four arguments are days, hours, minutes and seconds. With three the first is hours, a fifth
  // adds milliseconds, and a single one is ticks.
  TimeSpan span(2, 5, 30, 15);
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 5);
  EXPECT_EQ(span.Minutes(), 30);
  EXPECT_EQ(span.Seconds(), 15);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 53 + 30.0 / 60 + 15.0 / 3600);
  TimeSpan back = -span;
  // The minus sign is on each part and not just on the largest, so -2 days and -5 hours add up to
  // the whole.
  EXPECT_EQ(back.Days(), -2);
  EXPECT_EQ(back.Hours(), -5);
  EXPECT_EQ(back.Seconds(), -15);
  EXPECT_EQ(TimeSpan::FromSeconds(1.5), TimeSpan(0, 0, 0, 1, 500));
  EXPECT_EQ(TimeSpan::FromDays(-0.5), TimeSpan(-12, 0, 0));
  // A span too long for 64 bits stops at the largest tick count.
  EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), INT64_MAX);

  DateTime utc(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc);
  DateTime local(2026, 3, 3, 0, 0, 0, DateTimeKind::Local);
  // Noon to midnight is 12 hours by the clock readings alone, although one time is marked UTC and
  // the other local.
  EXPECT_EQ(local - utc, TimeSpan(12, 0, 0));
  EXPECT_EQ(utc, DateTime(2026, 3, 2, 12, 0, 0, DateTimeKind::Local));
  EXPECT_LT(utc, local);
  // Adding a span keeps the kind of the time it is added to.
  EXPECT_EQ((utc + TimeSpan(12, 0, 0)).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeExtensionTest, UnixTimestampTruncatesTowardZeroAndIgnoresKind) {
  struct Case {
    DateTime time;
    int64_t seconds;
  };
  // 1.5 s before 1970 gives -1 and 0.5 s before gives 0; rounding down would give -2 and -1. The
  // three rows for 2 March differ only in kind and give the same number.
  const Case cases[] = {
      {DateTime(1970, 1, 1, 0, 0, 0, 900), 0},
      {DateTime(1969, 12, 31, 23, 59, 59, 500), 0},
      {DateTime(1969, 12, 31, 23, 59, 58, 500), -1},
      {DateTime(2026, 3, 2, 12, 0, 0), kMarch2Noon},
      {DateTime(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc), kMarch2Noon},
      {DateTime(2026, 3, 2, 12, 0, 0, DateTimeKind::Local), kMarch2Noon},
      {DateTime(1, 1, 1), -62'135'596'800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.time));
    EXPECT_EQ(DateTimeExtension::ToUtcUnixTimestamp(c.time), c.seconds);
  }
}

TEST(DateTimeExtensionTest, NextDayIsTheFollowingMidnight) {
  struct Case {
    DateTime time, next;
    TimeSpan remaining;
  };
  const Case cases[] = {
      {DateTime(2026, 3, 2, 14, 30, 15), DateTime(2026, 3, 3), TimeSpan(9, 29, 45)},
      {DateTime(2025, 12, 31, 23, 59, 59), DateTime(2026, 1, 1), TimeSpan(0, 0, 1)},
      {DateTime(2024, 2, 28), DateTime(2024, 2, 29), TimeSpan(24, 0, 0)},  // midnight: a full day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.time));
    EXPECT_EQ(DateTimeExtension::GetNextDay(c.time), c.next);
    // The remaining time is the gap to the midnight checked above: 14:30:15 and 9:29:45 make 24
    // hours.
    EXPECT_EQ(DateTimeExtension::GetRemainingTimeUntilEndOfDay(c.time), c.remaining);
  }
}

TEST(LongExtensionTest, DistancesRoundInSinglePrecisionHalvesToEven) {
  struct Case {
    int64_t in, out;
  };
  // A half goes to the even neighbour, which may be down or up: 5800.5 becomes 5800, while 8283.5
  // becomes 8284.
  const Case toMiles[] = {
      {1, 1},        {10, 6},      {0, 0}, {-10, -6},
      {1000, 621},   {9335, 5800},  // 9335 * 0.6213712f is exactly 5800.5 in single precision
      {13331, 8284},                // single precision gives 8283.5; double would give 8283.4999
  };
  for (const Case& c : toMiles) EXPECT_EQ(LongExtension::KmToMi(c.in), c.out) << c.in << " km";
  const Case toKms[] = {
      {10, 16},   {1, 2},       {-10, -16},
      {100, 161}, {1509, 2428},  // exactly 2428.5 in single precision; double would give 2429
  };
  for (const Case& c : toKms) EXPECT_EQ(LongExtension::MiToKm(c.in), c.out) << c.in << " mi";
  // The product is larger than the type can hold, so the result stays at the maximum and does not
  // wrap.
  EXPECT_EQ(LongExtension::MiToKm(INT64_MAX), INT64_MAX);
}

// The two functions differ only in the kind they set. Neither applies the clock's offset, so the
// same seconds read 12:00 in both.
TEST(LongExtensionTest, UnixSecondsGiveTheSameClockReadingInBothKinds) {
  DateTime utc = LongExtension::ToUtcDateTime(kMarch2Noon);
  DateTime local = LongExtension::ToLocalDateTime(kMarch2Noon);
  EXPECT_EQ(utc, DateTime(2026, 3, 2, 12, 0, 0));
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local, DateTime(2026, 3, 2, 12, 0, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(LongExtension::ToUtcDateTime(-1), DateTime(1969, 12, 31, 23, 59, 59));
  // Seconds far outside the calendar end at its first or last moment.
  EXPECT_EQ(LongExtension::ToUtcDateTime(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(LongExtension::ToLocalDateTime(INT64_MIN), DateTime::MinValue());
}

// The wall clock at 2026-03-02 12:00 UTC, one hour ahead locally.
class WallClockDateTest : public testing_support::WorldTest {
 protected:
  // One hour in seconds. With any offset but zero, a mix-up of local and UTC time shows as a wrong
  // hour.
  static constexpr int kOffset = 3600;
  void SetUp() override {
    WorldTest::SetUp();
    world().clock().Set(kMarch2Noon, kOffset);
  }
};

TEST_F(WallClockDateTest, NowIsTheLocalWallClock) {
  // One frame of a quarter second, which is where the 250 ms in the expected times come from.
  Frames(1, 0.25);
  // The virtual clock keeps its seconds in a double: good to a fraction of a microsecond.
  constexpr int64_t kTolerance = 10;
  DateTime now = DateTime::Now();
  // Ten ticks are one microsecond; the difference may go either way, hence the absolute value.
  EXPECT_LE(std::abs((now - DateTime(2026, 3, 2, 13, 0, 0, 250)).Ticks()), kTolerance)
      << testing::PrintToString(now);
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  DateTime utc = DateTime::UtcNow();
  EXPECT_LE(std::abs((utc - DateTime(2026, 3, 2, 12, 0, 0, 250)).Ticks()), kTolerance)
      << testing::PrintToString(utc);
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
}

TEST_F(WallClockDateTest, StoredLocalSecondsReadBackToTheSecond) {
  // The fraction of 0.75 s must be cut off when stored. Rounding would read back as 13:00:01.
  Frames(1, 0.75);
  DateTime now = DateTime::Now();
  int64_t stored = DateTimeExtension::ToUtcUnixTimestamp(now);
  // The number is an hour more than true Unix time, because the local reading is counted as if it
  // were UTC. It reads back correctly only because ToLocalDateTime adds no offset either, so the
  // two functions must change together.
  EXPECT_EQ(stored, kMarch2Noon + kOffset);  // seconds of the local wall clock
  DateTime back = LongExtension::ToLocalDateTime(stored);
  EXPECT_EQ(back, DateTime(2026, 3, 2, 13, 0, 0));
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST_F(WallClockDateTest, TimeLeftText) {
  struct Case {
    TimeSpan ahead;
    const char* text;
  };
  // Days are shown from two days on and hours below that, so 47 hours stay "47h 10m". Exactly zero
  // still gives "0m 0s", and only a time that has passed gives "Ended". In the last row the total
  // rounds up to 3 days while the hours part is still 23.
  const Case cases[] = {
      {TimeSpan(2, 5, 0, 0), "2d 5h"},
      {TimeSpan(2, 0, 0, 0), "2d 0h"},
      {TimeSpan(0, 47, 10, 0), "47h 10m"},
      {TimeSpan(1, 59, 0), "1h 59m"},
      {TimeSpan(1, 0, 0), "1h 0m"},
      {TimeSpan(0, 59, 59), "59m 59s"},
      {TimeSpan(0, 0, 59, 59, 999), "59m 59s"},
      {TimeSpan(0, 5, 7), "5m 7s"},
      {TimeSpan(0), "0m 0s"},
      {TimeSpan(-1), "Ended"},  // one tick past
      {TimeSpan(0, -3, 0), "Ended"},
      // 3 days less 1 ms is 3.0 days in single precision.
      {TimeSpan(3, 0, 0, 0) - TimeSpan(0, 0, 0, 0, 1), "3d 23h"},
  };
  // Read once and with no frame run afterwards, so the clock stands still. Otherwise the row at
  // zero could already be past its end.
  const DateTime now = DateTime::Now();
  for (const Case& c : cases)
    EXPECT_EQ(DateTimeExtension::GetTimeLeftString(now + c.ahead), c.text) << c.text;
  // The separator replaces the space between the two parts.
  EXPECT_EQ(DateTimeExtension::GetTimeLeftString(now + TimeSpan(2, 5, 0, 0), ":"), "2d:5h");
  EXPECT_EQ(DateTimeExtension::GetTimeLeftString(now + TimeSpan(0, 5, 7), ""), "5m7s");
}

TEST_F(WallClockDateTest, TimeLeftComparesClockReadingsWhateverTheKind) {
  // Local time is 13:00; a UTC-kind 14:00 is read as a clock reading, not converted.
  const DateTime at14(2026, 3, 2, 14, 0, 0, DateTimeKind::Utc);
  // 12:30 UTC is really 13:30 local and still half an hour off, but read as a plain 12:30 it is
  // behind the local 13:00.
  const DateTime at1230(2026, 3, 2, 12, 30, 0, DateTimeKind::Utc);
  EXPECT_EQ(DateTimeExtension::GetTimeLeftString(at14), "1h 0m");
  EXPECT_EQ(DateTimeExtension::GetTimeLeftString(at1230), "Ended");
}

TEST_F(WallClockDateTest, TimeLeftCountsDownWithTheClock) {
  DateTime end = DateTime::Now() + TimeSpan(0, 5, 7);
  // Seven frames of one second each take 5m 7s down to 5m 0s.
  Frames(7, 1.0);
  EXPECT_EQ(DateTimeExtension::GetTimeLeftString(end), "5m 0s");
  // 307 s are 5m 7s, so the clock now stands exactly at the end, which is not yet "Ended". One
  // second later it is.
  world().clock().Set(kMarch2Noon + 307, kOffset);
  EXPECT_EQ(DateTimeExtension::GetTimeLeftString(end), "0m 0s");
  world().clock().Set(kMarch2Noon + 308, kOffset);
  EXPECT_EQ(DateTimeExtension::GetTimeLeftString(end), "Ended");
}

}  // namespace
