#pragma once
// The thrown darts: made once as inactive children, reused for ever; the
// pool grows when every dart is in use.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class DartPool : public engine::Behaviour {
 public:
  // The dart template.
  engine::Prefab dartObject;
  int pooledAmount = 20;
  std::vector<engine::Ref<engine::GameObject>> darts;

  // The first inactive dart in list order; a new inactive one when all are
  // in use. Null only without a template.
  engine::GameObject* GetInactiveDart();

  void Start() override;

 private:
  engine::GameObject* MakeDart();
};

}  // namespace game
