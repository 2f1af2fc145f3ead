#include "game/travel/GlobeScript.h"

#include <string>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/TravelWay.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"

namespace game {
namespace {
struct GlobeState {
  bool travelling = false;
  std::optional<GlobeScript::Trip> requested;
};
GlobeState& S() { return engine::World::Current().State<GlobeState>(); }
}  // namespace

bool& GlobeScript::Travelling() { return S().travelling; }

std::optional<GlobeScript::Trip>& GlobeScript::RequestedTrip() { return S().requested; }

void GlobeScript::Travel(int64_t userTicketId, int64_t originId, int64_t destinationId,
                         TransportationTypes transportationType, int64_t coinsPrice,
                         int64_t ticketsPrice) {
  TrekvaleManager::CancelPush(TravelWay::kTicketReadyPush);
  S().requested =
      Trip{userTicketId, originId, destinationId, transportationType, coinsPrice, ticketsPrice};
  engine::Debug::Log(kTripLog + std::to_string(destinationId));
}

// The player has left the city: its counters are final for this visit.
void GlobeScript::Start() { CurrencyManager::LogCityBalance(); }

}  // namespace game
