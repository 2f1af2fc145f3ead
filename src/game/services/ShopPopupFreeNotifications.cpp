/*
 * Polls for a rewarded video and drives the badge's animator only when the answer changes.
 */
#include "game/services/ShopPopupFreeNotifications.h"

#include "engine/Time.h"
#include "game/services/QzSupersonicManager.h"

namespace game {

void ShopPopupFreeNotifications::Start() {
  // Built as a whole string: g++ 12 warns falsely on assigning a one-letter literal.
  if (Text) Text->text = std::string(kBadgeText);
}

void ShopPopupFreeNotifications::Update() {
  if (engine::Time::frameCount() % kCheckFrames != 0) return;
  const int64_t available = QzSupersonicManager::IsDefaultRewardedVideoAvailable() ? 1 : 0;
  // lastCount starts at -1, so the first check always passes this line; with no video and the
  // badge hidden it just records 0.
  if (available == lastCount) return;
  if (available && !visible) {
    visible = true;
    if (Animator) {
      Animator->set_enabled(true);
      Animator->SetBool(kCloseParameter, false);
    }
  } else if (!available && visible) {
    visible = false;
    if (Animator) Animator->SetBool(kCloseParameter, true);
  }
  lastCount = available;
}

}  // namespace game
