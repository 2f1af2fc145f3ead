#pragma once
// Stays where it was in the world when enabled, whatever its parents do.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class KeepWorldPosition : public engine::Behaviour {
 public:
  engine::Vector3 originalPosition{0, 0, 0};

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
