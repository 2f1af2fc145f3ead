#pragma once
// A target of a rocket level (a child of the level, with a trigger
// collider). A rocket that touches it destroys it.
#include "engine/Behaviour.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"

namespace game {

class RocketGameTarget : public engine::Behaviour {
 public:
  engine::Vector2 startPos{0, 0};
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  engine::Prefab hitEffect;

  void OnTriggerEnter2D(engine::Collider2D* other);

  void Awake() override;

 private:
  void HitEffect();
};

}  // namespace game
