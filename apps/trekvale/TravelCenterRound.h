#pragma once
// Autoplay's train from Washington's travel center, by day right after the
// globe's shortcut there: it opens the travel center from the travel
// place, tells its billboards, shows the trains, taps the first train's
// buy button, tells the ticket popup and buys, closes the shorter-wait
// offer, waits out the boarding until the row says "Go to gate", and takes
// the train over the globe to the new city. Out of Washington, with a
// ticket held, or by night, it tells why it takes no train.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class TravelCenterRound : public Round {
 public:
  static constexpr const char* kPrefix = "Travel center: ";
  static constexpr int64_t kFromCity = 34;
  // Game seconds the screen has to fill its billboards, a tap to reach a
  // button and the purchase to be answered.
  static constexpr double kOpenSeconds = 15;
  static constexpr double kReachSeconds = 3;
  // The train's boarding wait is waited out up to this long.
  static constexpr double kLongestWait = 120;
  // Game seconds from the travel-now button to the new city.
  static constexpr double kTripSeconds = 150;

  explicit TravelCenterRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the train brought him to the new city, or none was taken for a
  // reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string notTaken_;
  std::string city_;
  std::string arrived_;
  int64_t coinsBefore_ = 0;
  ReplyText reply_ = std::make_shared<std::optional<std::optional<std::string>>>();
};

}  // namespace trekvale
