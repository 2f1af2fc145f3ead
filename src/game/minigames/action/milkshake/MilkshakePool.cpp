/*
 * Fills the list with inactive copies on start and hands out the first idle one, adding a copy
 * when none is idle.
 */
#include "game/minigames/action/milkshake/MilkshakePool.h"

#include "engine/Input.h"

namespace game {

void MilkshakePool::Start() {
  for (int i = 0; i < pooledAmount; ++i) AddCopy();
}

void MilkshakePool::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::T)) return;
  if (engine::GameObject* o = GetInactiveObject()) o->SetActive(true);
}

// The copy comes back still inactive; until the caller activates it, the next call returns the
// same one.
engine::GameObject* MilkshakePool::GetInactiveObject() {
  for (const auto& o : objects)
    if (o && !o->activeInHierarchy()) return o.get();
  return AddCopy();
}

engine::GameObject* MilkshakePool::AddCopy() {
  if (!poolObject) return nullptr;
  engine::GameObject* copy = engine::Instantiate(poolObject, transform());
  copy->SetActive(false);
  objects.emplace_back(copy);
  return copy;
}

}  // namespace game
