#pragma once
// Autoplay's Pad claims, in the new city by day before the night: it opens
// the Pad, switches it to Rome through the city switcher, claims Rome's
// first souvenir on the sights page, then claims the first milestone that
// is ready, and tells the totals. Still in Rome, or by night, it tells why
// the Pad is left alone.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class PadClaimRound : public Round {
 public:
  static constexpr const char* kPrefix = "Pad claims: ";
  static constexpr int64_t kSouvenirCity = 6;
  // Game seconds the Pad has to come with its rows, and a claim to be
  // answered.
  static constexpr double kOpenSeconds = 15;
  // Game seconds a shown button has to be reached by a tap.
  static constexpr double kReachSeconds = 3;
  // Game seconds the rows have to be drawn after a reply.
  static constexpr double kSettleSeconds = 1;

  explicit PadClaimRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): a souvenir and a milestone were claimed, or the Pad was left
  // alone for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string claimed_;
};

}  // namespace trekvale
