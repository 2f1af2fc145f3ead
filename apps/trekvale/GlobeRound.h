#pragma once
// Autoplay's shortcut to Washington, in the new city by day after the
// trip: it opens the globe from the city menu (or as its button does,
// while the menu keeps it hidden), closes what the globe shows by itself,
// tells the globe's line, taps Washington's marker, tells its panel, and
// takes the panel's offer: travelling there now for coins, or, where the
// city is still locked to him, unlocking it for tickets. It tells the
// purchase's reply, waits out the flight and the arrival and tells the
// totals. Still in Rome, already in Washington, or by night, it tells why
// it takes no shortcut.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Round.h"

namespace trekvale {

class GlobeRound : public Round {
 public:
  static constexpr const char* kPrefix = "Globe: ";
  static constexpr int64_t kFromCity = 6;
  static constexpr int64_t kToCity = 34;
  // Game seconds the globe has to load and come to rest, the panel and
  // the popup to come, and the purchase to be answered (an unlock plays
  // its 7 s animation first).
  static constexpr double kOpenSeconds = 15;
  static constexpr double kPurchaseSeconds = 20;
  // Game seconds from the purchase to the new city: the flight, the
  // arrival and the tourist center.
  static constexpr double kTripSeconds = 150;
  static constexpr double kReachSeconds = 3;

  explicit GlobeRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): he reached Washington by the panel's shortcut, or took none for a
  // reason told.
  std::string Summary() const;

 protected:
  engine::Routine Steps() override;

 private:
  std::string notTaken_;
  std::string shortcut_;
  std::string city_;
  std::string arrived_;
  int64_t coinsBefore_ = 0;
  int64_t ticketsBefore_ = 0;
  ReplyText reply_ = std::make_shared<std::optional<std::optional<std::string>>>();
};

}  // namespace trekvale
