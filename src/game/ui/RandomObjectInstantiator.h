#pragma once
// Makes a copy of a randomly chosen template every few seconds, for ever.
// The copies are left to whoever takes them.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class RandomObjectInstantiator : public engine::Behaviour {
 public:
  static constexpr float kFirstDelay = 1;

  engine::Ref<engine::GameObject> parent;
  std::vector<engine::Prefab> objects;
  int interval = 0;  // seconds

  void Start() override;

 private:
  engine::Routine Spawn();
  void SpawnOne();
};

}  // namespace game
