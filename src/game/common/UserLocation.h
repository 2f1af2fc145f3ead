#pragma once
// The player's counters in the current city and the city's star goals, as
// the currency object and the city data reply send them.
#include <cstdint>
#include <string>

namespace game {

// One star goal of the current city: reach StarValue on the counter that
// StarType names.
struct CurrencyLocationStar {
  int32_t Star = 0;  // 1 to 5
  std::string StarType;
  int32_t StarValue = 0;
};

struct UserLocation {
  int32_t SingleQuestions = 0;
  int32_t SingleQuestionsWrong = 0;
  int32_t Jobs = 0;
  int32_t JobChainJobs = 0;
  int32_t Days = 0;
  int32_t Visits = 0;
  int32_t FirstVisitOrder = 0;
  int32_t QuestAccepted = 0;
  int64_t Earned = 0;
  int64_t EarnedTickets = 0;
  int64_t Spent = 0;
  int64_t SpentTickets = 0;
  int64_t StreetSleeps = 0;
  int64_t Hotel1Sleeps = 0;
  int64_t Hotel3Sleeps = 0;
  int64_t Hotel5Sleeps = 0;
  int64_t GuitarTickets = 0;
  int64_t SouvenirSold = 0;
  int64_t SouvenirBought = 0;
  bool Souvenir1 = false;
  bool Souvenir2 = false;
  bool Souvenir3 = false;
  bool Souvenir1Claimed = false;
  bool Souvenir2Claimed = false;
  bool Souvenir3Claimed = false;
  int32_t CustomStar1 = 0;
  int32_t CustomStar2 = 0;
  int32_t CustomStar3 = 0;
  int32_t CustomStar4 = 0;
  int32_t CustomStar5 = 0;
  bool Star1Claimed = false;
  bool Star2Claimed = false;
  bool Star3Claimed = false;
  bool Star4Claimed = false;
  bool Star5Claimed = false;
};

}  // namespace game
