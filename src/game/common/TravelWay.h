#pragma once
// One destination-by-transport offer, or the player's bought ticket: what
// the city's reminders, the tickets manager, the HUD ticket and the travel
// screens read. Departures are kept on the device's local clock.
#include <cstdint>
#include <string>

#include "game/common/DateTime.h"
#include "game/common/TransportationTypes.h"

namespace game {

struct TravelWay {
  static constexpr const char* kTicketReadyPush = "TICKET_READY_PUSH";
  static constexpr const char* kTicketReadyTerm = "Push/PUSH_TRAVEL_TICKET_READY";

  TransportationTypes TransportationType = TransportationTypes::FLIGHT;
  // The bought ticket's backend id; 0 on an offer.
  int64_t TicketId = 0;
  int64_t OriginId = 0;
  int64_t DestinationId = 0;
  std::string DestinationAirportCode;
  std::string DestinationCityName;
  std::string DestinationCountryName;
  std::string FlagImageUrl;
  // Tickets that open the destination early; below 1 when it is open.
  int32_t UnlockPrice = 0;
  int32_t Price = 0;
  // What is charged, after discount cards.
  int32_t DiscountedPrice = 0;
  int32_t EnergyGain = 0;
  // The departure in local ticks, and as a local date-time.
  int64_t Timestamp = 0;
  DateTime TimestampDate;
  // An offer's boarding wait from the purchase.
  int32_t WaitTimeSeconds = 0;
  // The wait was skipped for tickets.
  bool PurchasedPrio = false;
  // The backend reported no time left.
  bool Ready = false;
  bool EarlyAccess = false;
  DateTime EarlyAccessEnds;
  DateTime EarlyAccessNoWaitEnds;

  TravelWay() = default;
  // A bought ticket departing at `timestamp` local ticks.
  TravelWay(int64_t ticketId, TransportationTypes type, int64_t destinationId, int64_t timestamp,
            bool purchasedPrio);
  // An offer, with or without its flag, airport code and unlock price.
  TravelWay(TransportationTypes type, int64_t destinationId, std::string cityName,
            std::string countryName, int32_t price, int32_t discountedPrice, int32_t energyGain,
            int32_t waitTimeSeconds, std::string flagImage = {}, std::string airportCode = {},
            int32_t unlockPrice = 0);
  // Refreshes an offer's eleven fields in place.
  void SetData(TransportationTypes type, int64_t destinationId, std::string cityName,
               std::string countryName, int32_t price, int32_t discountedPrice, int32_t energyGain,
               int32_t waitTimeSeconds, std::string flagImage, std::string airportCode,
               int32_t unlockPrice);

  // The same destination by the same transport; prices, waits and ids
  // take no part.
  bool Equals(const TravelWay& other) const {
    return DestinationId == other.DestinationId && TransportationType == other.TransportationType;
  }

  // Ready, its wait skipped, or its departure has passed.
  bool IsReady() const;
  // The wait, and the time left (zeros once passed), as hours, minutes and
  // seconds joined by the separator.
  std::string getWaitTimeTextLong(const std::string& separator = ":") const;
  std::string getDepartureTimeTextLong(const std::string& separator = ":") const;

  // Two-digit hours (whole days dropped), minutes and seconds.
  static std::string DurationText(TimeSpan duration, const std::string& separator);
  // The reminder of a ready ticket: the transport's sign, then the term
  // with "[0]" as the city's name.
  static std::string TicketReadyPushText(TransportationTypes type, const std::string& cityName);
};

}  // namespace game
