#pragma once
// The wheel's pointer: whatever knocked it aside, it swings back upright
// at a bounded speed.
#include "engine/Behaviour.h"

namespace game {

class JobsControllerArrow : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 25;

  void Update() override;
};

}  // namespace game
