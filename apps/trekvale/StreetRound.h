#pragma once
// Autoplay's street question, once the shop is done: it taps the city's
// street-question place (or, where the first city keeps them locked, opens
// one as the place does), answers the question right when its answers have
// appeared, waits for the popup to close and for the city to pay the coins
// the answer left, and tells the coins before and after. A city at night
// that shows no street question is told so.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"
#include "engine/GameObject.h"

namespace trekvale {

class StreetRound : public Round {
 public:
  static constexpr const char* kPrefix = "Street: ";
  // Game seconds the city has to show the place, the popup to ask its
  // question, and the city to pay once it has closed.
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kOpenSeconds = 8;
  static constexpr double kPaySeconds = 10;
  // Game seconds after its tap for the popup to take the answer.
  static constexpr double kRetapSeconds = 2;

  explicit StreetRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the question was answered right and its coins paid.
  std::string Summary() const;

  // The city's street-question place that a tap opens now, or null.
  static engine::GameObject* Place();
  // The city's street questions wait for its onboarding to open them.
  static bool Locked();

 protected:
  engine::Routine Steps() override;

 private:
  int64_t coinsBefore_ = 0;
  int64_t coinsAfter_ = 0;
  int64_t salary_ = 0;
  std::string question_;
  // Why none was asked: a night city that shows no street question.
  std::string night_;
};

}  // namespace trekvale
