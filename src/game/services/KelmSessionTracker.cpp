/*
 * Keeps one tracker in the instance slot and turns its first frame and focus changes into session
 * calls on Kelm.
 */
#include "game/services/KelmSessionTracker.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "game/services/Kelm.h"
#include "game/services/KelmUtils.h"

namespace game {

KelmSessionTracker* KelmSessionTracker::Instance() {
  return engine::InstanceSlot<KelmSessionTracker>().get();
}

void KelmSessionTracker::Awake() {
  auto& slot = engine::InstanceSlot<KelmSessionTracker>();
  // A second tracker removes itself before it registers for the share message; the IsInstance
  // checks below keep it from reporting sessions.
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  engine::DontDestroyOnLoad(gameObject());
  Handle(kShareMessage, &KelmSessionTracker::ShareCallback);
}

void KelmSessionTracker::Start() {
  if (IsInstance()) Kelm::SessionStarted();
}

void KelmSessionTracker::OnApplicationFocus(bool focus) {
  if (!IsInstance()) return;
  if (focus)
    Kelm::SessionStarted();
  else
    Kelm::SessionEnded();
}

void KelmSessionTracker::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void KelmSessionTracker::ShareCallback(const std::string& result) {
  auto& pending = KelmUtils::ShareCallback();
  if (!pending) return;
  // Cleared first, so the callback may start another share.
  auto callback = std::move(pending);
  // A moved-from function may still hold something, so it is emptied explicitly.
  pending = nullptr;
  // Exactly "1" means shared; any other text, also an empty one, gives false.
  callback(result == "1");
}

}  // namespace game
