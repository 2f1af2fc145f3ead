/*
 * Lets the first instance claim the slot and persist across scene loads.
 */
#include "game/net/KeepAliveWwwManager.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"

namespace game {

KeepAliveWwwManager* KeepAliveWwwManager::Instance() {
  return engine::InstanceSlot<KeepAliveWwwManager>().get();
}

void KeepAliveWwwManager::Awake() {
  auto& slot = engine::InstanceSlot<KeepAliveWwwManager>();
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    // Leaves before the slot is written, so a duplicate never replaces the registered instance.
    return;
  }
  slot = this;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
