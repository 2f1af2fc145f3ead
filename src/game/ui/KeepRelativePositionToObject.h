#pragma once
// Keeps the offset to another object, scaled with its own world scale.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class KeepRelativePositionToObject : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> OtherObject;
  engine::Vector3 DistanceToKeep{0, 0, 0};
  engine::Vector3 StartLossyScale{0, 0, 0};

  void Start() override;
  void Update() override;
};

}  // namespace game
