#pragma once
// The supply of city markers the globe places on its anchors.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class GlobeLocationPool : public engine::Behaviour {
 public:
  engine::Prefab LocationPrefab;
  std::vector<engine::Ref<engine::GameObject>> pool;

  // The first pooled marker not active in the scene; else a new one from
  // the template under the pool, which the pool does not keep.
  engine::GameObject* getAvailableLocation();

  void Awake() override;
};

}  // namespace game
