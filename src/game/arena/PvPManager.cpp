#include "game/arena/PvPManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace game {
namespace {
struct PvPSlot {
  engine::Ref<PvPManager> instance;
};
engine::Ref<PvPManager>& Slot() { return engine::World::Current().State<PvPSlot>().instance; }
}  // namespace

PvPManager* PvPManager::Instance() { return Slot().get(); }

void PvPManager::Refresh() { engine::Debug::Log(kRefreshLog); }

void PvPManager::Start() {
  Slot() = this;
  engine::DontDestroyOnLoad(gameObject());
  Refresh();
}

void PvPManager::OnDestroy() {
  if (Slot().get() == this) Slot().reset();
}

}  // namespace game
