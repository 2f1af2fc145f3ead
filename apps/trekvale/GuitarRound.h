#pragma once
// Autoplay's street guitar, by day in the new city before the night round:
// it taps the guitar's place, tells the case, claims a full case through
// its reveal (tapping the reveal on) and, with the new wait running,
// watches the ad stand-in's video and tells the wait it leaves. It tells
// the reward and the coins and tickets. By night, or with no guitar in the
// city, it tells why it plays none.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class GuitarRound : public Round {
 public:
  static constexpr const char* kPrefix = "Guitar: ";
  // Game seconds a place has to be reached, the popup to load, a claim to
  // be revealed and a video to be paid.
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kSettleSeconds = 1;
  static constexpr double kOpenSeconds = 15;
  static constexpr double kClaimSeconds = 40;
  static constexpr double kVideoSeconds = 60;

  explicit GuitarRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the case was claimed, or none for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string claimed_;
  std::string video_;
};

}  // namespace trekvale
