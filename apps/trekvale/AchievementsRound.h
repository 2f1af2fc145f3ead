#pragma once
// Autoplay's achievements: it opens the settings popup from the HUD's gear,
// taps its achievements button, prints the list, claims each reached
// achievement, prints the rows again and closes the popups; then it prints
// a banner of a reached achievement if one shows.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class AchievementsRound : public Round {
 public:
  static constexpr const char* kPrefix = "Achievements: ";
  // Game seconds the list has to come with its rows, and a claim to be
  // answered.
  static constexpr double kOpenSeconds = 15;
  // Game seconds a shown button has to be reached by a tap.
  static constexpr double kReachSeconds = 3;
  // Game seconds a banner has to come once the popups are closed.
  static constexpr double kBannerSeconds = 3;

  explicit AchievementsRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the list was read and every reached achievement claimed.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string claimed_;
  std::string banner_;
  int rows_ = 0;
};

}  // namespace trekvale
