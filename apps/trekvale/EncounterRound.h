#pragma once
// Autoplay's encounter: in the new city after the trip, by day, it waits
// for the day's encounter, taps a street question's place (or opens the
// encounter as the place does when none is up), taps the next bubble until
// the answers show, answers each step with its first answer, and tells the
// coins, tickets and item the answers paid. No trip taken, the night, or
// no encounter this day period: it tells why none is played.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class TripRound;

class EncounterRound : public Round {
 public:
  static constexpr const char* kPrefix = "Encounter: ";
  // Game seconds the day's encounter and the popup have to come, and the
  // popup to go after the last answer.
  static constexpr double kOpenSeconds = 15;
  static constexpr double kReachSeconds = 3;
  static constexpr int kMostTaps = 40;

  EncounterRound(std::ostream& out, const TripRound& trip) : Round(out, kPrefix), trip_(trip) {}

  // ok(): the encounter was answered to its end, or none was played for a
  // reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  // Taps bubbles and first answers until the popup goes; `why` says what
  // went wrong, empty when it went well.
  engine::Routine Talk(std::string& why);

  const TripRound& trip_;
  std::string skipped_;
  std::string outcome_;
};

}  // namespace trekvale
