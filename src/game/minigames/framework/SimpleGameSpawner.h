#pragma once
// The kit's spawner: a pool of inactive instances of its templates that
// only grows, placed at random points of a square about the spawner
// (Radius) or on the corners of polygons, one polygon a wave (collider).
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace game {

class SimpleGameInfoContainer;

enum class SimpleSpawnType { Radius = 0, collider = 1 };

class SimpleGameSpawner : public engine::Behaviour {
 public:
  static constexpr const char* kNoPolygonsLog =
      "Error: Chosen collider spawner but collider list is empty!";

  SimpleSpawnType spawnType = SimpleSpawnType::Radius;
  std::vector<engine::Prefab> spawnObjects;
  // Corners in world coordinates, in their stored order.
  std::vector<std::vector<engine::Vector2>> polygonColliders;
  int32_t poolAmount = 20;
  float spawnRate = 1;
  float spawnDistanceFromCenter = 2;
  float waveDelay = 1;
  bool randomizeOrder = false;

  const std::vector<engine::Ref<engine::GameObject>>& pool() const { return pool_; }
  bool spawning() const { return spawning_; }
  int32_t colliderIndex() const { return colliderIndex_; }

  void StartSpawning();
  void StopSpawning();
  // One object on demand; a given path goes onto it.
  void Spawn(const SimpleGameInfoContainer* infoContainer = nullptr);
  engine::GameObject* GetObjectFromPool();

  void Awake() override;
  void Start() override;

 private:
  engine::GameObject* NewInstance();
  engine::Vector2 SquarePoint() const;
  void Place(engine::GameObject* go, engine::Vector2 at, bool local) const;
  engine::Routine Square();
  engine::Routine Polygons();

  std::vector<engine::Ref<engine::GameObject>> pool_;
  bool spawning_ = false;
  int32_t colliderIndex_ = 0;
};

}  // namespace game
