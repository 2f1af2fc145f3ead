#include "game/net/KeepAliveWwwManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace game {
namespace {
struct KeepAliveSlot {
  engine::Ref<KeepAliveWwwManager> instance;
};
engine::Ref<KeepAliveWwwManager>& Slot() {
  return engine::World::Current().State<KeepAliveSlot>().instance;
}
}  // namespace

KeepAliveWwwManager* KeepAliveWwwManager::Instance() { return Slot().get(); }

void KeepAliveWwwManager::Awake() {
  if (Slot() && Slot().get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Slot() = this;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
