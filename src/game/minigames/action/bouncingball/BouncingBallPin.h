#pragma once
// A placed pin: the ball bounces off it with a spark and a sound.
#include "engine/Behaviour.h"
#include "engine/Collision2D.h"
#include "engine/SceneManager.h"

namespace game {

class BouncingBallPin : public engine::Behaviour {
 public:
  engine::Prefab collisionEffect;

  void Awake() override;

 private:
  void OnCollisionEnter2D(const engine::Collision2D& collision);
};

}  // namespace game
