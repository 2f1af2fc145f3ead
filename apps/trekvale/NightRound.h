#pragma once
// Autoplay's night, after the city diploma: by day it opens the weather
// popup from the HUD's weather display, taps its night button, waits for the
// backend's yes and the city to turn to night, and tells the night places
// shown then. A city at night already is told so and passes; a refused
// switch stops the round with the backend's reply.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Round.h"
#include "engine/GameObject.h"

namespace trekvale {

class NightRound : public Round {
 public:
  static constexpr const char* kPrefix = "Night: ";
  // Game seconds for the weather popup to come up, the backend to answer
  // and the city to show its night, and its night places to come up.
  static constexpr double kOpenSeconds = 5;
  static constexpr double kNightSeconds = 10;
  static constexpr double kPlacesSeconds = 15;

  explicit NightRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the city turned to night through the popup (or was at night
  // already) and its night places were told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  // Wraps the pending night request's callback to keep its reply.
  void WatchRequest();

  bool wasNight_ = false;
  bool asked_ = false;
  // The night request's reply once it came; an empty optional inside for
  // no reply.
  std::shared_ptr<std::optional<std::optional<std::string>>> reply_ =
      std::make_shared<std::optional<std::optional<std::string>>>();
  std::vector<std::string> places_;
};

}  // namespace trekvale
