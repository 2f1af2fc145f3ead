#pragma once
// The economy record behind CurrencyManager's static calls. It lives in the
// world, so every run (and every test) starts from the defaults; it is
// written by CurrencyManager and the wallet, and by the features that pay
// out a star or a souvenir (they lower the unclaimed counts until the next
// render). It sits below every area so that any of them may read the
// totals.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/common/DateTime.h"
#include "game/common/UserLocation.h"

namespace game {

struct CurrencyState {
  // The current world's record.
  static CurrencyState& Current();

  // True after the first render of a currency object.
  bool initiated = false;
  // The HUD redraws on the next frame; that redraw counts up when
  // shouldAnimate is set.
  bool shouldRefresh = false;
  bool shouldAnimate = false;
  // A robbery result or a job's result popup is pending; the city HUD
  // stays hidden meanwhile.
  bool pendingRobbed = false;
  bool pendingPopup = false;
  // The player's backend user id, from the city data reply.
  int64_t userId = 0;
  bool guitarAdEnabled = false;
  bool crossPromoEnabled = false;
  // The city's quest price: below it a player may get the churn boost.
  int64_t questCityPrice = 0;
  int32_t churnBoostDays = 0;
  DateTime lastChurnBoost = DateTime::MinValue();
  // Owned boosters by type; made at the first render.
  std::optional<std::map<std::string, int64_t>> boosters;
  // The player's game day (1 on the first day).
  int64_t trekvaleDay = 0;
  int64_t coins = 0;
  int64_t energy = 0;
  int64_t maxEnergy = 0;
  int64_t tickets = 0;
  int64_t stars = 0;
  int32_t backpackLevel = -1;
  // Stars of the current city: claimed, reachable but unclaimed; souvenirs
  // got but unclaimed.
  int32_t claimedStars = 0;
  int32_t unclaimedStars = 0;
  int32_t unclaimedSouvenirs = 0;
  int32_t backpackCapacity = 0;
  int32_t ownedItemsSize = 0;
  float backpackFillRate = 0;
  int64_t nextBackpackId = 0;
  int64_t facebookRequests = 0;
  int32_t adsPerDay = 0;
  int32_t adsInterval = 0;  // minutes
  int64_t pendingEarlyAccessId = 0;
  DateTime pendingEarlyAccessNoWaitEnds = DateTime::MinValue();
  DateTime pendingEarlyAccessEnds = DateTime::MinValue();
  DateTime energyFullAt = DateTime::MinValue();
  // When the totals were last asked for or rendered.
  DateTime lastCurrencyRefresh = DateTime::MinValue();
  int64_t energyFullTimeLeft = 0;  // seconds
  std::string backpackImageUrl;
  int32_t seenVideosToday = 0;
  int32_t quizTicket1Price = 1;
  int32_t quizTicket2Price = 1;
  int32_t quizTicket3Price = 1;
  int32_t energyItems = 0;
  int64_t energyItemId = 0;
  std::string energyItemImageUrl;
  // The current city's counters, made at the first render and only ever
  // overwritten field by field; its star goals, replaced as a whole.
  std::optional<UserLocation> userLocationData;
  std::optional<std::vector<CurrencyLocationStar>> locationStars;
  // A reload started by Refresh is on its way.
  bool loading = false;
  bool haveUnclaimedSocialRewards = false;
  bool blockAdsUntilNextCity = false;
};

}  // namespace game
