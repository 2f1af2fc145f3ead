#pragma once
// The player's travel ticket out of the current city.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"

namespace game {

enum class TransportationTypes { FLIGHT = 1, TRAIN = 2, BOAT = 3, BUS = 4 };

struct TravelWay {
  int64_t Id = 0;
  TransportationTypes TransportationType = TransportationTypes::FLIGHT;
  int64_t ToLocationId = 0;
  // When the ticket may depart, local time.
  DateTime TimestampDate;
  bool PurchasedPrio = false;
  // Marked ready to depart.
  bool Ready = false;
  std::string DestinationCityName;
  std::string DestinationCountryName;

  // Ready, priority bought, or its departure time has passed.
  bool IsReady() const;
};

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
