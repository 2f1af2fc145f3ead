#pragma once
// A loading spinner whose speed wanders: it eases towards a new random
// target speed every 30 frames.
#include "engine/Behaviour.h"

namespace game {

class LoadingRotator : public engine::Behaviour {
 public:
  static constexpr float kMaxStep = 5;

  int Direction = 1;
  float currentSpeed = 0;
  float targetSpeed = 0;

  // A whole number from Direction × from (included) towards Direction × to
  // (excluded).
  int RandomSpeed(int from, int to) const;

  void Start() override;
  void Update() override;
};

}  // namespace game
