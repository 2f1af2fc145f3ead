#pragma once
// The pulsing pointer hint: shrinks to 0.7 and grows back, 0.5 s each way,
// for as long as it stays active. Once hidden it finishes its pulse and
// stays still.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class MovingFinger : public engine::Behaviour {
 public:
  static constexpr float kSmallScale = 0.7f;
  static constexpr float kHalfPulseSeconds = 0.5f;

  void Start() override;

 private:
  engine::Routine Pulse();
  engine::Vector3 scale_{1, 1, 1};
};

}  // namespace game
