#pragma once
// A fired ball. It checks its speed 0.5 s after its first frame and every
// 1.5 s after; found slow twice (not necessarily in a row) it goes. When it
// goes, for whatever reason, the cannon may shoot again.
#include "engine/Behaviour.h"
#include "engine/Rigidbody2D.h"

namespace game {

class BouncingBallCannon;

class BouncingBallBall : public engine::Behaviour {
 public:
  static constexpr float kFirstCheckSeconds = 0.5f;
  static constexpr float kCheckSeconds = 1.5f;
  static constexpr float kRestSpeed = 0.01f;

  engine::Ref<engine::Rigidbody2D> rbd2;
  engine::Ref<BouncingBallCannon> cannon;
  // A speed check has found it at rest; never cleared.
  bool check1 = false;

  void CheckVelocity();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
