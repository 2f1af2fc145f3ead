/*
 * Keeps a badge in step with the request count in the currency record, touching the animator only
 * when the badge has to open or close.
 */
#include "game/city/SettingsFacebookNotifications.h"

#include <string>

#include "engine/Time.h"
#include "game/city/GlobeNotifications.h"
#include "game/economy/CurrencyManager.h"

namespace game {

void SettingsFacebookNotifications::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0) return;
  const int64_t requests = CurrencyManager::Data().facebookRequests;
  if (requests < 1) {
    if (visible) {
      // The animator stays on to play the close.
      if (Animator) Animator->SetBool(GlobeNotifications::kCloseParameter, true);
      visible = false;
    }
    return;
  }
  // Written before the visible test, so an open badge going from 2 requests to 5 shows the 5
  // without opening again.
  if (Text) Text->text = std::to_string(requests);
  if (visible) return;
  if (Animator) {
    Animator->set_enabled(true);
    Animator->SetBool(GlobeNotifications::kCloseParameter, false);
  }
  visible = true;
}

}  // namespace game
