#pragma once
// Enables its object's animator a while after the first frame, so a
// template can hold an animation back without code.
#include "engine/Animator.h"
#include "engine/Behaviour.h"

namespace game {

class DelayedAnimatorActivation : public engine::Behaviour {
 public:
  float Delay = 0;

  void Start() override;

 private:
  engine::Routine EnableLater();
  engine::Ref<engine::Animator> animator;
};

}  // namespace game
