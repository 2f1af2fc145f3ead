#include "game/travel/TravelContent.h"

#include "game/city/CityController.h"
#include "game/city/PinPointManager.h"
#include "game/economy/CurrencyAdGate.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TravelTicketsManager.h"

namespace game {

void RegisterTravelContent() {
  CityController::Hooks& city = CityController::hooks();
  city.renderTicket = [](const Json& ticket) {
    TravelTicketsManager* tickets = TravelTicketsManager::Instance();
    if (tickets) tickets->RenderTicket(ticket, /*renderTicket=*/true);
    return tickets != nullptr;
  };
  city.heldTicket = []() -> const TravelWay* {
    TravelTicketsManager* tickets = TravelTicketsManager::Instance();
    return tickets && tickets->ActiveTravelWay ? &*tickets->ActiveTravelWay : nullptr;
  };
  PinPointManager::hooks().makeTicketsManager = [](int64_t cityId) {
    TravelTicketsManager::Init(cityId);
  };
  CurrencyAdGate::hooks().travelling = [] { return GlobeScript::Travelling(); };
}

}  // namespace game
