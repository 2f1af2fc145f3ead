#pragma once
// A travel ticket out of the current city, as the city's reminders and the
// tickets manager both read it.
#include <cstdint>
#include <string>

#include "game/common/DateTime.h"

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

}  // namespace game
