#pragma once
// Holds a scale against a reference object's local scale, so that the
// object keeps its size while the reference grows or shrinks.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class KeepScale : public engine::Behaviour {
 public:
  bool UseParent = false;
  engine::Ref<engine::GameObject> RelativeParent;
  float sizeToKeepX = 0;
  float sizeToKeepY = 0;
  float sizeToKeepZ = 0;

  void ForceUpdate();

  void Start() override;
  void Update() override;
};

}  // namespace game
