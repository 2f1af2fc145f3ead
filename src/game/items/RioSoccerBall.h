#pragma once
// The ball in a tourist center: it starts rolling two seconds after the
// tutorial's data sets its preference, and is gone once that was set
// before the center came.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RioSoccerBall : public engine::Behaviour {
 public:
  static constexpr const char* kBallPref = "RIO_TC_SOCCER_BALL";
  static constexpr float kStartDelaySeconds = 2;

  engine::Ref<engine::Animator> BallAnimator;
  bool animated = false;

  void Awake() override;
  void Update() override;
};

}  // namespace game
