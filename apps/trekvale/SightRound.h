#pragma once
// Autoplay's first sight, in Rome by day before the trip: it opens the
// sight's card from its place (or, while the first city keeps the place
// hidden, as the place does), tells the card, taps its start, answers the
// souvenir quiz right, tells the result with its coins and taps to go on;
// the first completion then runs the next sight's cinematic, which is
// waited out. It tells the coins, the tickets and the next sight's state.
// Out of Rome, or by night, when the sights fold away, it tells why none
// is played.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class SightRound : public Round {
 public:
  static constexpr const char* kPrefix = "Sight: ";
  // Game seconds the card has to come, the quiz to begin after the start,
  // the result to show its coins and the cinematic to come and end.
  static constexpr double kOpenSeconds = 15;
  static constexpr double kQuizSeconds = 20;
  static constexpr double kResultSeconds = 40;
  static constexpr double kCinematicComesSeconds = 6;
  static constexpr double kCinematicSeconds = 40;
  // Game seconds a shown place has to be reached by a tap.
  static constexpr double kReachSeconds = 3;

  explicit SightRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the sight was played to its result, or none was for a reason
  // told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string played_;
};

}  // namespace trekvale
