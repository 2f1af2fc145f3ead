/*
 * Compares the time energy is full with the present time to show or hide a countdown, and asks
 * CurrencyManager for fresh totals. Start removes the component when the time-based setting is
 * off; Update does the periodic work.
 */
#include "game/economy/EnergyRefillManager.h"

#include "engine/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"

namespace game {

std::string EnergyRefillManager::TimeLeftText(DateTime energyFullAt, DateTime now) {
  if (energyFullAt < now) return "0h 0m";
  const TimeSpan d = energyFullAt - now;
  // Whole hours come from the total, so 30 hours read "30h 0m" and do not wrap at a day. Exactly
  // equal times pass the check above and give "0m 0s".
  if (d >= TimeSpan::FromHours(1))
    return std::to_string(static_cast<int64_t>(d.TotalHours())) + "h " +
           std::to_string(d.Minutes()) + "m";
  return std::to_string(d.Minutes()) + "m " + std::to_string(d.Seconds()) + "s";
}

std::string EnergyRefillManager::getTimeLeftText() const {
  return TimeLeftText(CurrencyManager::Data().energyFullAt, DateTime::Now());
}

void EnergyRefillManager::Start() {
  if (!FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy)) {
    if (Container) Container->SetActive(false);
    engine::Destroy(this);
  }
}

void EnergyRefillManager::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0) return;
  // Asked again on each check; with the setting off the countdown is left alone, while the reload
  // below still runs.
  if (FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy)) {
    const bool refilling = CurrencyManager::Data().energyFullAt > DateTime::Now();
    if (Container) Container->SetActive(refilling);
    if (refilling && TimeLeft) TimeLeft->text = getTimeLeftText();
  }
  if (CurrencyManager::LastCurrencyRefresh().AddSeconds(kRefreshSeconds) < DateTime::Now() &&
      CurrencyManager::Instance())
    CurrencyManager::Refresh(true);
}

}  // namespace game
