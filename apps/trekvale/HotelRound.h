#pragma once
// Autoplay's nights out, after the night round: it taps the hotel's place,
// tells the rooms and sleeps in the one-star room, then taps the street's
// place, tells its energy, risk and items and sleeps there (its video, when
// one plays, watched first); a robbery the city then shows is read and
// closed. It tells the coins and energy after each night. By day, when the
// night places are folded away, it tells why it sleeps nowhere.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class HotelRound : public Round {
 public:
  static constexpr const char* kPrefix = "Lodging: ";
  // Game seconds a place has to be reached, a popup to load, a night to be
  // answered (a video included) and the robbery to come and tell.
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kOpenSeconds = 15;
  static constexpr double kSleepSeconds = 60;
  static constexpr double kRobberyComesSeconds = 5;
  static constexpr double kRobberySeconds = 30;

  explicit HotelRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): both nights were slept, or none for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string skipped_;
  std::string robbery_ = "not robbed";
  bool streetToday_ = false;  // the street refused: its night of the day was had
};

}  // namespace trekvale
