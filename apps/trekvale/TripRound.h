#pragma once
// Autoplay's first trip, Rome's last round, by day: it opens the travel
// pad from the travel place (or, where the first city keeps that place
// locked, as the place does), tells its rows, opens the ticket panel of
// the first open city a bus goes to, tells its lines and buys the bus
// ticket; then it waits out the ticket's wait on the game clock (a long
// wait is skipped for tickets when he has them), taps the HUD ticket and
// the departure popup's travel button, fast-forwards the globe's trip,
// tells the route (the network's points, or "flight"), the "travel.php"
// reply and the new city once the arrival has brought him there. Out of
// Rome, or by night, it tells why no trip is taken.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Round.h"
#include "engine/GameObject.h"

namespace trekvale {

class TripRound : public Round {
 public:
  static constexpr const char* kPrefix = "Trip: ";
  static constexpr int64_t kFromCity = 6;
  // Game seconds the pad has to load its rows, the panel and the popups
  // to come up, and the purchase to be answered.
  static constexpr double kOpenSeconds = 10;
  // Game seconds a shown button has to be reached by a tap.
  static constexpr double kReachSeconds = 3;
  // A wait up to this long is waited out; a longer one is skipped.
  static constexpr double kLongestWait = 120;
  // Game seconds from the travel button to the new city: the globe's
  // trip fast-forwarded, the arrival and the tourist center.
  static constexpr double kTripSeconds = 150;

  explicit TripRound(std::ostream& out) : Round(out, kPrefix) {}

  // ok(): the trip arrived in the new city with its data, or none was
  // taken for a reason told.
  std::string Summary() const;
  // The trip took him to the new city.
  bool arrived() const { return ok() && notTaken_.empty(); }
  // The city's travel place that a tap opens now, or null.
  static engine::GameObject* Place();

 protected:
  engine::Routine Steps() override;

 private:
  void WatchTravel();

  std::string notTaken_;
  std::string city_;
  std::string route_;
  std::string arrived_;
  int64_t coinsBefore_ = 0;
  bool asked_ = false;
  std::shared_ptr<std::optional<std::optional<std::string>>> reply_ =
      std::make_shared<std::optional<std::optional<std::string>>>();
};

}  // namespace trekvale
