/*
 * Polls the pending early-access city and opens or closes the badge when the answer changes. The
 * seen pref is keyed by location id, so a different pending city can light the badge again.
 */
#include "game/city/GlobeNotifications.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"

namespace game {

void GlobeNotifications::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0) return;
  const bool flag =
      CurrencyManager::PendingEarlyAccess() &&
      engine::PlayerPrefs::GetInt(
          kSeenPrefix + std::to_string(CurrencyManager::Data().pendingEarlyAccessId), 0) != 1;
  // lastCount starts at -1, so the first check gets past this line whatever the flag is.
  if ((flag ? 1 : 0) == lastCount) return;
  if (flag && !visible) {
    if (Animator) {
      Animator->set_enabled(true);
      Animator->SetBool(kCloseParameter, false);
    }
    visible = true;
  } else if (!flag && visible) {
    if (Animator) Animator->SetBool(kCloseParameter, true);
    StartCoroutine(SwitchOffWhenClosed());
    visible = false;
  }
  lastCount = flag ? 1 : 0;
}

engine::Routine GlobeNotifications::SwitchOffWhenClosed() {
  co_await Yielders::Get(kCloseSeconds);
  // The badge may have reopened during the wait; then the bool is false again and the animator
  // must stay enabled.
  if (Animator && Animator->GetBool(kCloseParameter)) Animator->set_enabled(false);
}

}  // namespace game
