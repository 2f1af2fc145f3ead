/*
 * Each dart, from the first batch or made on demand, is listed inactive by MakeDart; until a
 * caller activates it, the next request returns the same one.
 */
#include "game/minigames/action/dart/DartPool.h"

namespace game {

void DartPool::Start() {
  for (int i = 0; i < pooledAmount; ++i) MakeDart();
}

engine::GameObject* DartPool::MakeDart() {
  engine::GameObject* dart = engine::Instantiate(dartObject, transform());
  if (!dart) return nullptr;
  dart->SetActive(false);
  darts.emplace_back(dart);
  return dart;
}

engine::GameObject* DartPool::GetInactiveDart() {
  for (const auto& dart : darts)
    if (dart && !dart->activeSelf()) return dart;
  return MakeDart();
}

}  // namespace game
