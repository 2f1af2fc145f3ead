#pragma once
// Autoplay's city event: it taps the HUD's event button, reads the page,
// starts the next mission, plays its quiz with the right answers, reads
// the page the saved result reopens and claims the reward, telling the
// coins and tickets before and after. An event with no mission to play
// now (all claimed, or a replay wait) is told and left.
#include <string>

#include "Round.h"

namespace trekvale {

class EventRound : public Round {
 public:
  static constexpr const char* kPrefix = "Event: ";
  // Game seconds the button has to be up, the page to open, the start and
  // the claim to be answered, and the quiz and its save to come back.
  static constexpr double kButtonSeconds = 5;
  static constexpr double kOpenSeconds = 15;
  static constexpr double kReplySeconds = 15;
  static constexpr double kQuizSeconds = 120;

  explicit EventRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the mission was claimed, or none was playable for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string outcome_;
};

}  // namespace trekvale
