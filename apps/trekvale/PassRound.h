#pragma once
// Autoplay's season pass, in the new city by day before the night: it taps
// the pass's HUD button, which starts the season and opens the pass, tells
// the first tiers and how many each track has, opens the missions and
// tells them, and claims what can be claimed. Before the pass's first day,
// in Rome or by night it tells why the pass is left alone.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class PassRound : public Round {
 public:
  static constexpr const char* kPrefix = "Pass: ";
  // Game seconds the popup has to come with its rows, and a claim to be
  // answered.
  static constexpr double kOpenSeconds = 15;
  static constexpr double kSettleSeconds = 1.5;
  // Tiers told one by one before the counts.
  static constexpr int kToldTiers = 5;

  explicit PassRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the pass was opened and told, or left alone for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string told_;
};

}  // namespace trekvale
