#pragma once
// The moments tests set the game's and the backend's clocks to.
#include <chrono>
#include <cstdint>

namespace testing_support {

// Noon UTC of a date, in seconds since the epoch.
constexpr int64_t NoonUtc(int year, unsigned month, unsigned day) {
  const std::chrono::sys_days date = std::chrono::year_month_day{
      std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count() +
         12 * 3600;
}

// Noon UTC of an ordinary day (a Monday): the city's day places show.
inline constexpr int64_t kNoon = NoonUtc(2024, 3, 4);

}  // namespace testing_support
