#pragma once
// The floor: a ball that touches it goes at once, with a splash.
#include "engine/Behaviour.h"
#include "engine/Collision2D.h"
#include "engine/SceneManager.h"

namespace game {

class BouncingBallBottomCollider : public engine::Behaviour {
 public:
  static constexpr float kSplashAbove = 1;

  engine::Prefab splashEffect;

  void Awake() override;

 private:
  void OnCollisionEnter2D(const engine::Collision2D& collision);
};

}  // namespace game
