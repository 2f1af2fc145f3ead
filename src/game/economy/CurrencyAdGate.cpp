/*
 * Decides from the currency record and the stored preferences whether an interstitial may run now.
 * AllowAd goes from the travel and city blocks to the stored time and today's count, and the first
 * refusal ends it. AdSeen writes the time and counts that later AllowAd calls read. GuitarAd asks
 * the gate, puts up a notice, waits and then shows the ad, but records nothing itself.
 */
#include "game/economy/CurrencyAdGate.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/common/DateTime.h"
#include "game/common/WholeNumber.h"
#include "game/common/Yielders.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/ShortAdTextScript.h"

namespace game {
namespace {

CurrencyState& S() { return engine::World::Current().State<CurrencyState>(); }

// Today's interstitial counter: year, month and day without leading zeros.
std::string AdsCountDayKey(const DateTime& day) {
  return std::string(CurrencyAdGate::kAdsCountDayPrefix) + std::to_string(day.Year()) +
         std::to_string(day.Month()) + std::to_string(day.Day());
}

}  // namespace

CurrencyAdGate::Hooks& CurrencyAdGate::hooks() {
  // Created on first use, so the hook can be filled in whatever the order of static
  // initialization.
  static Hooks h;
  return h;
}

bool CurrencyAdGate::AllowAd() {
  const CurrencyState& s = S();
  const auto refuse = [](const std::string& why) {
    engine::Debug::Log(why);
    return false;
  };
  if (hooks().travelling && hooks().travelling()) return refuse(kAdTravellingLog);
  if (s.blockAdsUntilNextCity) return refuse(kAdBlockedLog);
  if (s.adsPerDay < 1) return refuse(kAdNoneADayLog);
  const DateTime now = DateTime::Now();
  // A stored time that does not read is no time: the interval is not
  // checked then.
  if (engine::PlayerPrefs::HasKey(kLastAdSeenPref)) {
    const std::optional<int64_t> lastSeen =
        ParseWhole<int64_t>(engine::PlayerPrefs::GetString(kLastAdSeenPref));
    // With an interval of 5, an ad seen 3 minutes ago refuses, while one seen exactly 5 minutes
    // ago passes.
    if (lastSeen && *lastSeen > now.Ticks() - s.adsInterval * TimeSpan::TicksPerMinute)
      return refuse(kAdIntervalLog + std::to_string(s.adsInterval) + kAdIntervalLogEnd);
  }
  const int32_t today = engine::PlayerPrefs::GetInt(AdsCountDayKey(now));
  // With an allowance of 3, counts 0 to 2 pass and 3 refuses.
  if (today < s.adsPerDay) return true;
  return refuse(kAdDayLimitLog + std::to_string(today) + kAdDayLimitLogMiddle +
                std::to_string(s.adsPerDay) + kAdDayLimitLogEnd);
}

void CurrencyAdGate::AdSeen() {
  const DateTime now = DateTime::Now();
  engine::PlayerPrefs::SetString(kLastAdSeenPref, std::to_string(now.Ticks()));
  // The key comes from the same moment as the stored time, so midnight cannot fall between the
  // two.
  const std::string dayKey = AdsCountDayKey(now);
  engine::PlayerPrefs::SetInt(dayKey, engine::PlayerPrefs::GetInt(dayKey) + 1);
  engine::PlayerPrefs::SetInt(kAdsCountPref, engine::PlayerPrefs::GetInt(kAdsCountPref) + 1);
}

int32_t CurrencyAdGate::AdCount() { return engine::PlayerPrefs::GetInt(kAdsCountPref); }

engine::Routine CurrencyAdGate::GuitarAd() {
  // Tested before the notice, so no notice announces an ad that is refused or not ready.
  if (!AllowAd() || !QzSupersonicManager::Instance() ||
      !QzSupersonicManager::WillShowInterstitial())
    co_return;
  // The notice grows, fades and goes by itself.
  if (engine::Prefab notice = engine::Resources::Load(ShortAdTextScript::kTemplatePath))
    engine::Instantiate(notice);
  co_await Yielders::Get(kShortAdSeconds);
  QzSupersonicManager::ShowInterstitial();
}

}  // namespace game
