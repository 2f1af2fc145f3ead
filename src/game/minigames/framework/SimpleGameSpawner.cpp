/*
 * Keeps a pool of inactive template instances and switches them on at chosen places, one at a time
 * through Spawn or continuously through a coroutine. StartSpawning picks Square or Polygons by
 * spawnType. All three take objects from GetObjectFromPool, which hands them out still inactive,
 * so they are placed first and activated last. An object becomes reusable as soon as something
 * deactivates it. The polygon waves and Spawn share colliderIndex_.
 */
#include "game/minigames/framework/SimpleGameSpawner.h"

#include <any>
#include <cmath>
#include <random>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/minigames/framework/SimpleGameInfoContainer.h"

namespace game {
namespace {

// count must be at least 1, since count - 1 would wrap for 0; the callers test for an empty list
// first. Both ends are included, so a count of 3 gives 0, 1 or 2.
size_t Draw(size_t count) {
  return std::uniform_int_distribution<size_t>(0, count - 1)(engine::World::Current().random());
}

}  // namespace

void SimpleGameSpawner::Awake() {
  Handle("StartSpawning", &SimpleGameSpawner::StartSpawning);
  Handle("StopSpawning", &SimpleGameSpawner::StopSpawning);
  AddHandler("Spawn", [this](const std::any&) { Spawn(); });
}

void SimpleGameSpawner::Start() {
  for (int32_t i = 0; i < poolAmount; ++i)
    if (engine::GameObject* go = NewInstance()) pool_.emplace_back(go);
}

engine::GameObject* SimpleGameSpawner::NewInstance() {
  if (spawnObjects.empty()) return nullptr;
  // Inactive before its components awake: they wake on the first spawn, under
  // the spawner, where they can find the kit's controller.
  engine::BuildScope scope;
  engine::GameObject* go =
      engine::Instantiate(spawnObjects[Draw(spawnObjects.size())], transform());
  if (go) go->SetActive(false);
  return go;
}

engine::GameObject* SimpleGameSpawner::GetObjectFromPool() {
  // Entries whose object is gone are skipped. When every instance is in use the pool grows by one,
  // so poolAmount is a starting size and not a limit.
  for (const auto& go : pool_)
    if (go && !go->activeInHierarchy()) return go.get();
  engine::GameObject* go = NewInstance();
  if (go) pool_.emplace_back(go);
  return go;
}

engine::Vector2 SimpleGameSpawner::SquarePoint() const {
  // Both ends included.
  const float reach = std::abs(spawnDistanceFromCenter);
  // The distribution leaves out its upper bound, so that bound is moved one float up to let reach
  // itself come out. A distance of 2 gives coordinates from -2 to 2.
  std::uniform_real_distribution<float> along(-reach, std::nextafter(reach, reach + 1));
  auto& random = engine::World::Current().random();
  const float a = along(random);
  const float b = along(random);
  return {a, b};
}

void SimpleGameSpawner::Place(engine::GameObject* go, engine::Vector2 at, bool local) const {
  engine::Transform* t = go->transform();
  const float z = t->localPosition().z;
  if (local) {
    t->set_localPosition({at.x, at.y, z});
  } else {
    t->set_position({at.x, at.y, z});
  }
}

void SimpleGameSpawner::StartSpawning() {
  if (spawnType == SimpleSpawnType::Radius)
    StartCoroutine(Square());
  else
    StartCoroutine(Polygons());
}

void SimpleGameSpawner::StopSpawning() {
  spawning_ = false;
  // Polygons never looks at spawning_, so this call is what ends it; the flag alone would end only
  // Square, after its current wait.
  StopAllCoroutines();
}

engine::Routine SimpleGameSpawner::Square() {
  spawning_ = true;
  while (spawning_) {
    if (engine::GameObject* go = GetObjectFromPool()) {
      Place(go, SquarePoint(), true);
      go->SetActive(true);
    }
    co_await engine::WaitForSeconds(spawnRate);
  }
}

engine::Routine SimpleGameSpawner::Polygons() {
  for (;;) {
    if (polygonColliders.empty()) {
      engine::Debug::LogError(kNoPolygonsLog);
      co_return;
    }
    // A random draw may repeat the last polygon. Without it the index goes on from the previous
    // wave, and the range check below catches a list that has become shorter since.
    if (randomizeOrder) colliderIndex_ = static_cast<int32_t>(Draw(polygonColliders.size()));
    if (colliderIndex_ < 0 || colliderIndex_ >= static_cast<int32_t>(polygonColliders.size()))
      colliderIndex_ = 0;
    // A copy: the scene may change the list while the wave runs.
    const std::vector<engine::Vector2> corners = polygonColliders[colliderIndex_];
    for (const engine::Vector2& corner : corners) {
      if (engine::GameObject* go = GetObjectFromPool()) {
        Place(go, corner, false);
        go->SetActive(true);
      }
      co_await engine::WaitForSeconds(spawnRate);
    }
    ++colliderIndex_;
    co_await engine::WaitForSeconds(waveDelay);
    if (colliderIndex_ >= static_cast<int32_t>(polygonColliders.size())) colliderIndex_ = 0;
  }
}

void SimpleGameSpawner::Spawn(const SimpleGameInfoContainer* infoContainer) {
  // Spawn does not advance the index: without randomizeOrder, repeated calls use corners of the
  // same polygon until a wave moves on.
  if (randomizeOrder && !polygonColliders.empty())
    colliderIndex_ = static_cast<int32_t>(Draw(polygonColliders.size()));
  engine::Vector2 at{0, 0};
  if (spawnType == SimpleSpawnType::Radius) {
    at = SquarePoint();
  } else if (spawnType == SimpleSpawnType::collider) {
    if (colliderIndex_ < 0 || colliderIndex_ >= static_cast<int32_t>(polygonColliders.size()) ||
        polygonColliders[colliderIndex_].empty()) {
      engine::Debug::LogError(kNoPolygonsLog);
      return;
    }
    const auto& corners = polygonColliders[colliderIndex_];
    at = corners[Draw(corners.size())];
  }
  engine::GameObject* go = GetObjectFromPool();
  if (!go) return;
  Place(go, at, false);
  // The path is filled in before SetActive, so it is in place when the object comes to life.
  if (infoContainer) {
    auto* path = go->AddComponent<SimpleGameInfoContainer>();
    path->movementFrom = infoContainer->movementFrom;
    path->movementTo = infoContainer->movementTo;
  }
  go->SetActive(true);
}

}  // namespace game
