/*
 * Polls the backpack's fill rate on every kCheckFrames-th frame and touches the mark only when the
 * rate differs from the last one seen; 1.0 or more shows it.
 */
#include "game/city/BackpackNotifications.h"

#include "engine/Time.h"
#include "game/economy/CurrencyManager.h"

namespace game {

void BackpackNotifications::Start() {
  if (ExclamationMark) ExclamationMark->SetActive(false);
}

void BackpackNotifications::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0) return;
  const float rate = CurrencyManager::Data().backpackFillRate;
  if (rate == lastCount) return;
  if (ExclamationMark) ExclamationMark->SetActive(rate >= 1.0f);
  lastCount = rate;
}

}  // namespace game
