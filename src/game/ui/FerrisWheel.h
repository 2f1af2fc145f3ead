#pragma once
// Turns the wheel and its ring of baskets together, and each basket back
// by as much, so the baskets keep hanging upright.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class FerrisWheel : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 10;

  engine::Ref<engine::GameObject> Wheel;
  engine::Ref<engine::GameObject> Baskets;

  void Update() override;
};

}  // namespace game
