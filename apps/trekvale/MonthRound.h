#pragma once
// Autoplay's monthly reward, in the new city by day: it taps the HUD's
// monthly-rewards button, tells the month, claims today's reward and
// tells the totals before and after. In Rome, by night, or when the
// button is not shown (nothing to claim today) it tells why it is left
// alone.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class MonthRound : public Round {
 public:
  static constexpr const char* kPrefix = "Month: ";
  // Game seconds the button and the popup have to come, and the claim to
  // be answered.
  static constexpr double kOpenSeconds = 15;
  static constexpr double kSettleSeconds = 2;

  explicit MonthRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the reward was claimed and told, or left alone for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string told_;
  int claims_ = 0;
};

}  // namespace trekvale
