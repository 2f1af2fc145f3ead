#pragma once
// The score zone under the rim: the ball entering it on its way down is a
// basket.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace game {

class BasketballController;

class BasketballScoreTrigger : public engine::Behaviour {
 public:
  engine::Ref<BasketballController> controller;

  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
};

}  // namespace game
