#pragma once
// Spins its object at a fixed rate about its own axes.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class ObjectRotator : public engine::Behaviour {
 public:
  engine::Vector3 speedVector{0, 0, 0};  // degrees per second about x, y, z

  void Update() override;
};

}  // namespace game
