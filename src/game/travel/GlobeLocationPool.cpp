/*
 * Supplies city markers, reusing inactive children gathered in Awake before it instantiates
 * another.
 */
#include "game/travel/GlobeLocationPool.h"

namespace game {

void GlobeLocationPool::Awake() {
  pool.clear();
  for (engine::Transform* c : transform()->children()) pool.emplace_back(c->gameObject());
}

engine::GameObject* GlobeLocationPool::getAvailableLocation() {
  // A reused marker is returned still inactive, so the caller must activate it before asking
  // again, or the same one comes back.
  for (const auto& marker : pool)
    if (marker && !marker->activeInHierarchy()) return marker.get();
  engine::GameObject* made = engine::Instantiate(LocationPrefab, transform());
  if (made) made->SetActive(true);
  return made;
}

}  // namespace game
