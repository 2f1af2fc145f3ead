// The early-access countdown's text: hours and minutes, minutes and
// seconds in the last hour, nothing once the time has passed.
#include <gtest/gtest.h>

#include "game/events/EarlyAccessTimer.h"

using game::EarlyAccessTimer;
using game::TimeSpan;

namespace {

TEST(EarlyAccessTimerText, HoursAndMinutesThenMinutesAndSecondsThenNothing) {
  const struct {
    TimeSpan left;
    const char* text;
  } cases[] = {
      {TimeSpan(30, 0, 0), "30h 00m"}, {TimeSpan(2, 5, 59), "2h 05m"},
      {TimeSpan(1, 0, 0), "1h 00m"},   {TimeSpan(0, 59, 59), "59m 59s"},
      {TimeSpan(0, 0, 7), "0m 07s"},   {TimeSpan(), ""},
      {TimeSpan(0, 0, -5), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EarlyAccessTimer::Format(c.left), c.text) << c.text;
}

}  // namespace
