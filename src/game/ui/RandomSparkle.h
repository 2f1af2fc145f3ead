#pragma once
// A sparkle that pulses to a peak scale and back at random intervals of one
// or two seconds while its object is active.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class RandomSparkle : public engine::Behaviour {
 public:
  static constexpr float kHalfPulseSeconds = 1;

  engine::Vector3 ToScale{1, 1, 1};

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Vector3 restScale_{1, 1, 1};
  engine::Routine Pulse();
};

}  // namespace game
