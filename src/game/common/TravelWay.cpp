/*
 * Fills travel offers and bought tickets, and turns their times into display text. A ticket's
 * readiness and countdown are worked out against the local clock at each call, so nothing here has
 * to tick. The clock texts share one formatter, and the reminder text goes through the manager's
 * translation look-up.
 */
#include "game/common/TravelWay.h"

#include <utility>

#include "game/common/TrekvaleManager.h"

namespace game {

// Timestamp and TimestampDate come from the same ticks and must stay in step: the readiness check
// and the countdown read only the date.
TravelWay::TravelWay(int64_t ticketId, TransportationTypes type, int64_t destinationId,
                     int64_t timestamp, bool purchasedPrio)
    : TransportationType(type),
      TicketId(ticketId),
      DestinationId(destinationId),
      Timestamp(timestamp),
      TimestampDate(timestamp, DateTimeKind::Local),
      PurchasedPrio(purchasedPrio) {}

TravelWay::TravelWay(TransportationTypes type, int64_t destinationId, std::string cityName,
                     std::string countryName, int32_t price, int32_t discountedPrice,
                     int32_t energyGain, int32_t waitTimeSeconds, std::string flagImage,
                     std::string airportCode, int32_t unlockPrice) {
  SetData(type, destinationId, std::move(cityName), std::move(countryName), price, discountedPrice,
          energyGain, waitTimeSeconds, std::move(flagImage), std::move(airportCode), unlockPrice);
}

// Leaves the ticket id, departure, Ready, PurchasedPrio and early access fields as they were.
void TravelWay::SetData(TransportationTypes type, int64_t destinationId, std::string cityName,
                        std::string countryName, int32_t price, int32_t discountedPrice,
                        int32_t energyGain, int32_t waitTimeSeconds, std::string flagImage,
                        std::string airportCode, int32_t unlockPrice) {
  TransportationType = type;
  DestinationId = destinationId;
  DestinationCityName = std::move(cityName);
  DestinationCountryName = std::move(countryName);
  Price = price;
  DiscountedPrice = discountedPrice;
  EnergyGain = energyGain;
  WaitTimeSeconds = waitTimeSeconds;
  FlagImageUrl = std::move(flagImage);
  DestinationAirportCode = std::move(airportCode);
  UnlockPrice = unlockPrice;
}

bool TravelWay::IsReady() const {
  return Ready || PurchasedPrio || DateTime::Now() > TimestampDate;
}

// Example: 3725 seconds with ":" gives "01:02:05", and 90000 seconds (25 hours) gives "01:00:00".
std::string TravelWay::DurationText(TimeSpan duration, const std::string& separator) {
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return two(duration.Hours()) + separator + two(duration.Minutes()) + separator +
         two(duration.Seconds());
}

std::string TravelWay::getWaitTimeTextLong(const std::string& separator) const {
  return DurationText(TimeSpan::FromSeconds(WaitTimeSeconds), separator);
}

std::string TravelWay::getDepartureTimeTextLong(const std::string& separator) const {
  // A past departure is held at zero, since a negative part would be padded into text such as
  // "0-5".
  const TimeSpan left = TimestampDate - DateTime::Now();
  return DurationText(left < TimeSpan() ? TimeSpan() : left, separator);
}

std::string TravelWay::TicketReadyPushText(TransportationTypes type, const std::string& cityName) {
  std::string sign = "\xF0\x9F\x8C\x8E ";  // globe, for a kind the game does not know
  switch (type) {
    case TransportationTypes::FLIGHT:
      sign = "\xF0\x9F\x9B\xAB ";  // departure
      break;
    case TransportationTypes::TRAIN:
      sign = "\xF0\x9F\x9A\x88 ";  // light rail
      break;
    case TransportationTypes::BOAT:
      sign = "\xF0\x9F\x9B\xB3 ";  // ship
      break;
    case TransportationTypes::BUS:
      sign = "\xF0\x9F\x9A\x8C ";  // bus
      break;
  }
  // An untranslated term comes back as its own key, which has no "[0]", so the key itself is shown
  // after the sign.
  std::string text = TrekvaleManager::GetTranslatedTerm(kTicketReadyTerm);
  if (const size_t at = text.find("[0]"); at != std::string::npos) text.replace(at, 3, cityName);
  return sign + text;
}

}  // namespace game
