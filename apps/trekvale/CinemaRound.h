#pragma once
// Autoplay's city cinema, after the night round (the cinema is a night
// place): it taps the open cinema's place, watches the ad stand-in's film,
// tells the reward page and takes the reward, and tells the coins. By day,
// or with today's film seen, it tells why it watches none.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class CinemaRound : public Round {
 public:
  static constexpr const char* kPrefix = "Cinema: ";
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kSettleSeconds = 1;
  static constexpr double kOpenSeconds = 15;
  static constexpr double kFilmSeconds = 60;

  explicit CinemaRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the film was watched, or none for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string watched_;
};

}  // namespace trekvale
