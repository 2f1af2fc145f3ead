#pragma once
// Autoplay's look at the globe's side controls, from the city by day: it
// opens the globe from the city menu (or as its button does, while the
// menu keeps it hidden), closes what the globe shows by itself, slides the
// city list in and tells its rows (name and stars), slides it out, taps
// the history button and tells each leg drawn (transport, from, to), and
// goes back to the city. A player without a trip yet has no legs, which
// it says; by night it tells why it does nothing.
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class GlobeHistoryRound : public Round {
 public:
  static constexpr const char* kPrefix = "Globe history: ";
  // Game seconds the globe has to load and come to rest, and the city to
  // come back.
  static constexpr double kOpenSeconds = 15;
  static constexpr double kBackSeconds = 30;
  static constexpr double kReachSeconds = 3;

  explicit GlobeHistoryRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): he saw the list and the history and came back, or did nothing
  // for a reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string notTaken_;
  size_t rows_ = 0;
  size_t legs_ = 0;
  std::string back_;
};

}  // namespace trekvale
