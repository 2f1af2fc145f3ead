#pragma once
// The player's travel ticket out of the current city.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"
#include "game/common/TravelWay.h"

namespace game {

class TravelTicketsManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectPrefix = "TravelTicketsManager (cityId: ";
  static constexpr const char* kCityHandlerObject = "CityHandler";

  int64_t cityId = 0;
  // The held ticket, or none.
  std::optional<TravelWay> ActiveTravelWay;

  static TravelTicketsManager* Instance();
  static TravelTicketsManager* Init(int64_t cityId);
  // Builds the held ticket from a ticket object; one without a numeric
  // "id" is ignored.
  void RenderTicket(const Json& ticketObject, bool renderTicket = true);

  void OnDestroy() override;
};

}  // namespace game
