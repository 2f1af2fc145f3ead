#pragma once
// Autoplay's quest, in two rounds. In Rome by day before the trip it takes
// quest 1: it taps the quest character (or, while the first city keeps the
// character hidden, opens the conversation as the place does), taps the
// next bubble until the answers show, answers yes, taps the card's yes and
// tells the quest active. After the trip, in the neighbour by day, it taps
// the character there and its bubbles until the quest is delivered, and
// tells the coins and tickets. Another city, the night, no quest to take
// or no trip taken: it tells why none is played.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class TripRound;

class QuestRound : public Round {
 public:
  static constexpr const char* kPrefix = "Quest: ";
  static constexpr int64_t kFirstQuest = 1;
  // Game seconds the character has to stand in the city, the popup to
  // come with its quest, and the backend's change to show.
  static constexpr double kOpenSeconds = 15;
  // Game seconds a shown button has to be reached by a tap, and the most
  // taps a conversation takes.
  static constexpr double kReachSeconds = 3;
  static constexpr int kMostTaps = 40;

  enum class Part { Accept, Complete };
  // `trip` tells whether the trip arrived, for the delivery.
  QuestRound(std::ostream& out, Part part, const TripRound& trip)
      : Round(out, kPrefix), part_(part), trip_(trip) {}

  // ok(): the quest was accepted (or delivered), or none was played for a
  // reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  // Opens the character's conversation and waits for its quest; `why`
  // says what went wrong, empty when it went well. (A nested step never
  // fails the round itself.)
  engine::Routine OpenCharacter(std::string& why);
  // Taps the next bubble, and yes where the answers show, until the
  // quest's card shows or the popup goes.
  engine::Routine Talk(std::string& why);

  Part part_;
  const TripRound& trip_;
  int64_t questId_ = 0;
  std::string skipped_;
  std::string outcome_;
};

}  // namespace trekvale
