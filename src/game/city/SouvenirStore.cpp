/*
 * Keeps the store's lock and a count of fails in the player prefs, both by whole days.
 */
#include "game/city/SouvenirStore.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "game/economy/CurrencyManager.h"

namespace game {
namespace {

int32_t Today() { return static_cast<int32_t>(CurrencyManager::TrekvaleDay()); }

}  // namespace

bool SouvenirStore::StoreLocked() {
  if (engine::PlayerPrefs::GetInt(kPostcardPref, 0) == 0) return true;
  // The stored day is still locked: a value of 10 holds through day 10 and opens on day 11.
  return engine::PlayerPrefs::GetInt(kLockedUntilPref, 0) >= Today();
}

void SouvenirStore::LockStore() {
  engine::PlayerPrefs::SetInt(kLockedUntilPref, Today() + kLockDays);
}

int SouvenirStore::incFails() {
  // The day is part of the key, so a new day counts from 1 again.
  const std::string key = kFailedPrefix + std::to_string(Today());
  const int count = static_cast<int>(engine::PlayerPrefs::GetInt(key, 0)) + 1;
  engine::PlayerPrefs::SetInt(key, count);
  return count;
}

}  // namespace game
