#include "game/services/KelmSessionTracker.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/services/Kelm.h"
#include "game/services/KelmUtils.h"

namespace game {
namespace {

struct TrackerSlot {
  engine::Ref<KelmSessionTracker> instance;
};

engine::Ref<KelmSessionTracker>& Slot() {
  return engine::World::Current().State<TrackerSlot>().instance;
}

}  // namespace

KelmSessionTracker* KelmSessionTracker::Instance() { return Slot().get(); }

void KelmSessionTracker::Awake() {
  if (Slot() && Slot().get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Slot() = this;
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

void KelmSessionTracker::OnDestroy() {
  if (IsInstance()) Slot() = nullptr;
}

void KelmSessionTracker::ShareCallback(std::string result) {
  auto& pending = KelmUtils::ShareCallback();
  if (!pending) return;
  // Cleared first, so the callback may start another share.
  auto callback = std::move(pending);
  pending = nullptr;
  callback(result == "1");
}

}  // namespace game
