#pragma once
// Autoplay's city diploma, once the street question is done: it opens the
// diploma from its place in the city, tells the three levels as the popup
// shows them, taps level 1's play button and, when the run is paid for,
// answers the run right until the level's streak is reached (then wrong,
// which ends the run sooner), then tells the streak and the
// level's state as the popup shows them when the city opens it again. A
// level he cannot pay for is told with its price and not played, and so is
// a city at night, which shows no diploma place.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"
#include "engine/GameObject.h"

namespace game {
class CityDiplomaPopup;
}

namespace trekvale {

class DiplomaRound : public Round {
 public:
  static constexpr const char* kPrefix = "Diploma: ";
  // Game seconds the city has to show the place and the popup to come up
  // with its levels, and the run to start once paid for.
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kOpenSeconds = 8;
  // Game seconds from the run's start after which a quiz gone without the
  // popup back is a failure.
  static constexpr double kRunSeconds = 60;
  static constexpr int kLevel = 1;

  explicit DiplomaRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): level 1 was played and the popup told its state after the run,
  // or it was told why it could not be paid for.
  std::string Summary() const;

  // The city's diploma place that a tap opens now, or null.
  static engine::GameObject* Place();
  // The three levels as the open popup shows them, for a line.
  static std::string Levels(const game::CityDiplomaPopup& popup);

 protected:
  engine::Routine Steps() override;

 private:
  int64_t coinsBefore_ = 0;
  int64_t ticketsBefore_ = 0;
  int taps_ = 0;
  // The run's streak reached the level's requirement.
  bool reached_ = false;
  int right_ = 0;
  std::string played_;
  std::string state_;
};

}  // namespace trekvale
