/*
 * Turns the record's full-energy time and a guitar wait in seconds into local pushes through
 * TrekvaleManager. Both methods measure from the device's current time and skip anything due
 * within kPushMinSeconds.
 */
#include "game/economy/CurrencyReminders.h"

#include <iterator>
#include <string>

#include "engine/World.h"
#include "game/common/CurrencyState.h"
#include "game/common/DateTime.h"
#include "game/common/TrekvaleManager.h"

namespace game {
namespace {

constexpr int64_t kSecondsPerHour = 3600;
// Matched by index to kEnergyPushKeys, whose length alone bounds the loop below, so a new key
// needs an offset here too.
constexpr int64_t kEnergyPushLater[] = {0, 12 * kSecondsPerHour, 48 * kSecondsPerHour};

CurrencyState& S() { return engine::World::Current().State<CurrencyState>(); }

}  // namespace

void CurrencyReminders::ScheduleEnergy(bool received) {
  const DateTime now = DateTime::Now();
  // The comparison is strict: a full time exactly 60 seconds away counts as too near.
  if (received && S().energyFullAt > now.AddSeconds(kPushMinSeconds)) {
    const std::string first = TrekvaleManager::GetTranslatedTerm(kEnergyPushTerm1);
    const std::string later = TrekvaleManager::GetTranslatedTerm(kEnergyPushTerm2);
    for (size_t i = 0; i < std::size(kEnergyPushKeys); ++i) {
      TrekvaleManager::SchedulePush(
          kEnergyPushKeys[i], i == 0 ? first : later,
          S().energyFullAt.AddSeconds(static_cast<double>(kEnergyPushLater[i])));
    }
    return;
  }
  // Also reached when received is false, so an unknown full time clears all the keys.
  for (const char* key : kEnergyPushKeys) TrekvaleManager::CancelPush(key);
}

void CurrencyReminders::ScheduleGuitar(int64_t secondsLeft) {
  if (secondsLeft <= kPushMinSeconds) return;
  TrekvaleManager::SchedulePush(
      kGuitarPushKey,
      std::string(kGuitarPushSign) + TrekvaleManager::GetTranslatedTerm(kGuitarPushTerm),
      DateTime::Now().AddSeconds(static_cast<double>(secondsLeft)));
}

}  // namespace game
