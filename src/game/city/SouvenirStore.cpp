#include "game/city/SouvenirStore.h"

#include "engine/PlayerPrefs.h"
#include "game/economy/CurrencyManager.h"

namespace game {

bool SouvenirStore::StoreLocked() {
  if (engine::PlayerPrefs::GetInt(kMenuPref, 0) != 1) return true;
  return CurrencyManager::TrekvaleDay() < engine::PlayerPrefs::GetInt(kLockedUntilDayPref, 0);
}

}  // namespace game
