#pragma once
// Autoplay's Pad, in Rome by day before the trip: it opens the Pad from the
// HUD's Pad button (or, while the first city keeps that button hidden, as
// the button does), tells the city, its tabs and its task rows, taps the
// claim of the first completed star and tells the star and the totals once
// the backend has it claimed, then closes the Pad. Out of Rome, or by
// night, it tells why the Pad is left alone.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class PadRound : public Round {
 public:
  static constexpr const char* kPrefix = "Pad: ";
  // Game seconds the Pad has to come with its rows, and the claim to be
  // answered.
  static constexpr double kOpenSeconds = 15;
  // Game seconds a shown button has to be reached by a tap.
  static constexpr double kReachSeconds = 3;
  // Game seconds the rows have to be drawn after the Pad's reply.
  static constexpr double kSettleSeconds = 1;

  explicit PadRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): a star was claimed, or the Pad was left alone for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string claimed_;
};

}  // namespace trekvale
