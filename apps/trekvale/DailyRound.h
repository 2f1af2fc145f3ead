#pragma once
// Autoplay's daily rewards, in the new city by day: it taps the
// daily-rewards button, reads the streak's tiles and today's reward, closes
// the popup and, when the coin gift to friends follows and lists friends,
// sends to all of them; it tells the totals, and why nothing was sent.
#include <cstddef>
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class DailyRound : public Round {
 public:
  static constexpr const char* kPrefix = "Daily: ";
  // Game seconds for the button to be tapped, and for a popup or a reply.
  static constexpr double kButtonSeconds = 10;
  static constexpr double kReplySeconds = 8;

  explicit DailyRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the day's tiles were read, and coins went or the reason is told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string today_;
  std::string unsent_;
  size_t sent_ = 0;
};

}  // namespace trekvale
