/*
 * Start runs an endless coroutine that waits kFirstDelay, then makes one random copy per interval.
 */
#include "game/ui/RandomObjectInstantiator.h"

#include <random>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/Yielders.h"

namespace game {

void RandomObjectInstantiator::Start() {
  if (objects.empty()) return;
  StartCoroutine(Spawn());
}

engine::Routine RandomObjectInstantiator::Spawn() {
  co_await Yielders::Get(kFirstDelay);
  while (true) {
    SpawnOne();
    co_await Yielders::Get(static_cast<float>(interval));
  }
}

void RandomObjectInstantiator::SpawnOne() {
  // Relies on the check in Start: with no objects, size() - 1 would wrap to a huge index.
  std::uniform_int_distribution<size_t> pick(0, objects.size() - 1);
  const engine::Prefab& chosen = objects[pick(engine::World::Current().random())];
  engine::GameObject* copy = engine::Instantiate(chosen);
  if (!copy) {
    engine::Debug::LogWarning("RandomObjectInstantiator: a template made nothing");
    return;
  }
  if (!parent) return;
  // Read before SetParent, which can change the local scale, and put back so the copy keeps its
  // scale relative to the parent.
  engine::Vector3 scale = copy->transform()->localScale();
  copy->transform()->SetParent(parent->transform());
  copy->transform()->set_localScale(scale);
}

}  // namespace game
