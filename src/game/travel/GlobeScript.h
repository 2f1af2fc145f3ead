#pragma once
// The globe, where the player leaves a city and travels to the next. So far
// the flag that a trip is under way, which keeps interstitials away, the
// city balance reported as the globe opens, and the one trip entry that the
// departure popups end in.
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "game/common/TransportationTypes.h"

namespace game {

class GlobeScript : public engine::Behaviour {
 public:
  static constexpr const char* kTripLog = "A trip was asked for to the city ";

  // A trip as the departure popups hand it over.
  struct Trip {
    int64_t userTicketId = 0;
    int64_t originId = 0;
    int64_t destinationId = 0;
    TransportationTypes transportationType = TransportationTypes::FLIGHT;
    int64_t coinsPrice = 0;
    // -1 when the wait was not skipped.
    int64_t ticketsPrice = -1;
  };

  // A trip is under way; shared by the whole run.
  static bool& Travelling();
  // The trip last asked for, until the globe plays it.
  static std::optional<Trip>& RequestedTrip();

  // The one entry of every trip. Until the globe plays trips it keeps the
  // trip and drops the ticket's reminder.
  static void Travel(int64_t userTicketId, int64_t originId, int64_t destinationId,
                     TransportationTypes transportationType, int64_t coinsPrice,
                     int64_t ticketsPrice);

  // Radius of the globe's surface in its local units; the scene sets it.
  float GlobeSize = 7.16f;

  void Start() override;
};

}  // namespace game
