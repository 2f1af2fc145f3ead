#pragma once
// The travel pad's records: the player's stars and his city's geography,
// and one destination with its prices, waits and star claims, which also
// decides the transports it is offered by.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"

namespace game {

struct TravelPadModel;

struct TravelPadLocationModel {
  static constexpr const char* kBoardingText = "Boarding!";
  static constexpr const char* kEarlyAccessLog = "Early access seconds left: ";

  // The model it belongs to: its stars and geography decide the offers.
  // Weak, as the model holds its destinations.
  std::weak_ptr<const TravelPadModel> PadModel;
  int64_t Id = 0;
  bool IntroTicket = false;
  bool IsEarlyAccess = false;
  DateTime EarlyAccessEnds;
  DateTime EarlyAccessNoWaitEnds;
  bool QuestLocation = false;
  std::string Name;
  std::string FlagImageUrl;
  bool HasDocks = false;
  bool IsIsland = false;
  int64_t TravelContinentId = 0;
  int32_t UnlockPrice = 0;
  int64_t FlightWait = 0;
  int64_t TrainWait = 0;
  int64_t BoatWait = 0;
  int64_t BusWait = 0;
  int64_t FlightPrice = 0;
  int64_t TrainPrice = 0;
  int64_t BoatPrice = 0;
  int64_t BusPrice = 0;
  int64_t StarsRequired = 0;
  bool Visited = false;
  bool Star1Claimed = false;
  bool Star2Claimed = false;
  bool Star3Claimed = false;
  bool Star4Claimed = false;
  bool Star5Claimed = false;
  // Open to him now: his stars reach the required ones, or he has been.
  bool CanTravelTo = false;

  // Reads one destination; what is missing or unreadable keeps its default.
  static TravelPadLocationModel Parse(const std::shared_ptr<const TravelPadModel>& pad,
                                      const Json& json);

  bool CanTravelToFlight() const { return CanTravelTo; }
  // Train and bus: on one continent, neither end an island.
  bool CanTravelToTrain() const;
  bool CanTravelToBus() const { return CanTravelToTrain(); }
  // Boat: docks at both ends.
  bool CanTravelToBoat() const;

  std::string FlightWaitText() const { return WaitText(FlightWait); }
  std::string TrainWaitText() const { return WaitText(TrainWait); }
  std::string BoatWaitText() const { return WaitText(BoatWait); }
  std::string BusWaitText() const { return WaitText(BusWait); }

  // Claimed stars of five, as a fraction and as "n / 5".
  float Progress() const;
  std::string ProgressText() const;
  int ClaimedStars() const;

  // Early access not yet open to all; within its no-wait period.
  bool EarlyAccessPending() const;
  bool EarlyAccessNoWait() const;

  // "Boarding!" below a second, else hh:mm:ss (whole days not shown).
  static std::string WaitText(int64_t seconds);
};

struct TravelPadModel {
  int64_t UserStars = 0;
  bool CurrentLocationHasDocks = false;
  bool CurrentLocationIsIsland = false;
  int64_t CurrentLocationTravelContinentId = 0;
  std::vector<TravelPadLocationModel> Locations;

  // Reads the pad's "data"; none when "current_location" is no object or
  // "locations" no list. Entries of the list that are no objects are
  // skipped.
  static std::shared_ptr<TravelPadModel> Parse(const Json& data);
};

}  // namespace game
