#pragma once
// The interstitial gate: whether an ad may be shown now, by the record's
// daily allowance and interval and the counts kept in the preferences, and
// the street guitar's ad that asks it.
#include <cstdint>
#include <functional>

#include "engine/Routine.h"

namespace game {

class CurrencyAdGate {
 public:
  static constexpr const char* kLastAdSeenPref = "LastAdSeen";
  static constexpr const char* kAdsCountPref = "AdsCount";
  static constexpr const char* kAdsCountDayPrefix = "AdsCount_";
  // The gate's refusals, logged at information level.
  static constexpr const char* kAdTravellingLog = "Not allowed to show ads while travelling";
  static constexpr const char* kAdBlockedLog = "Not allowed to show ads until next city view";
  static constexpr const char* kAdNoneADayLog = "Not allowed to show ad: AdsPerDay == 0";
  static constexpr const char* kAdIntervalLog =
      "Not allowed to show ad: Last ad seen less than minutes ";
  static constexpr const char* kAdIntervalLogEnd = " ago.";
  static constexpr const char* kAdDayLimitLog = "Not allowed to show ad: ";
  static constexpr const char* kAdDayLimitLogMiddle = " ads seen today, ";
  static constexpr const char* kAdDayLimitLogEnd = " allowed.";
  // The notice that an interstitial follows stands this long first.
  static constexpr float kShortAdSeconds = 1.5f;

  // Whether an interstitial may be shown now: not while travelling or
  // before the next city, not without a daily allowance, not sooner than
  // the interval after the last one, and no more than the allowance a
  // local calendar day. A refusal logs why.
  static bool AllowAd();
  // Filled in by travel; unset, no trip is under way.
  struct Hooks {
    std::function<bool()> travelling;
  };
  static Hooks& hooks();
  // Counts an ad seen now: the time of the last one, today's count and the
  // total.
  static void AdSeen();
  // Interstitials seen in all; 0 before the first.
  static int32_t AdCount();
  // A short notice, then an interstitial, when one may and can be shown.
  static engine::Routine GuitarAd();
};

}  // namespace game
