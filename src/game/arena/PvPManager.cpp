/*
 * Keeps one manager reachable through its instance slot: Init fills the slot on creation, Start
 * fills it again and keeps the object across scene loads, and OnDestroy releases it.
 */
#include "game/arena/PvPManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"

namespace game {

PvPManager* PvPManager::Instance() { return engine::InstanceSlot<PvPManager>().get(); }

void PvPManager::Init() {
  if (Instance()) return;
  auto* manager = engine::GameObject::Create(kObjectName)->AddComponent<PvPManager>();
  engine::InstanceSlot<PvPManager>() = manager;
}

void PvPManager::Refresh() { engine::Debug::Log(kRefreshLog); }

void PvPManager::Start() {
  engine::InstanceSlot<PvPManager>() = this;
  engine::DontDestroyOnLoad(gameObject());
  Refresh();
}

void PvPManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
