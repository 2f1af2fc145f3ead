#pragma once
// The shoot button: a tap fires the cannon.
#include "engine/Behaviour.h"

namespace game {

class BouncingBallCannon;

class BouncingBallShootButton : public engine::Behaviour {
 public:
  engine::Ref<BouncingBallCannon> cannon;

  void Clicked();

  void Awake() override;
  void Start() override;
};

}  // namespace game
