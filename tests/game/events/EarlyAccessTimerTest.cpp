// The early-access countdown's text: hours and minutes, minutes and
// seconds in the last hour, no leading zeros, and zeros once the time has
// passed.
#include <gtest/gtest.h>

#include "game/events/EarlyAccessTimer.h"

using game::EarlyAccessTimer;
using game::TimeSpan;

namespace {

TEST(EarlyAccessTimerText, HoursAndMinutesThenMinutesAndSecondsThenZeros) {
  const struct {
    TimeSpan left;
    const char* separator;
    const char* text;
  } cases[] = {
      {TimeSpan(0, 0, 5400), " ", "1h 30m"},
      {TimeSpan(26, 5, 59), " ", "26h 5m"},
      {TimeSpan(1, 0, 0), " ", "1h 0m"},
      {TimeSpan(0, 59, 59), " ", "59m 59s"},
      {TimeSpan(0, 0, 59), " ", "0m 59s"},
      {TimeSpan(0, 4, 9), ":", "4m:9s"},
      {TimeSpan(), " ", "0m 0s"},
      {TimeSpan(0, 0, -5), ":", "00:00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EarlyAccessTimer::Format(c.left, c.separator), c.text) << c.text;
}

}  // namespace
