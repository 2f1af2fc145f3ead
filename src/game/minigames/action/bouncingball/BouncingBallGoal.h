#pragma once
// The goal's trigger: a ball that enters it scores and flies on.
#include "engine/Behaviour.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"

namespace game {

class BouncingBallCannon;
class BouncingBallGameController;

class BouncingBallGoal : public engine::Behaviour {
 public:
  engine::Prefab hitEffect;
  engine::Ref<BouncingBallGameController> controller;
  engine::Ref<BouncingBallCannon> cannon;

  void GotHit();

  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
};

}  // namespace game
