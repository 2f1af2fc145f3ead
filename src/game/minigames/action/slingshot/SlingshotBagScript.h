#pragma once
// The slingshot's pouch: a body pulled back to its goal point by a spring
// that grows stronger with the distance, and that lets go once the pouch
// is near the goal.
#include "engine/Behaviour.h"
#include "engine/Rigidbody2D.h"

namespace game {

class SlingshotBagScript : public engine::Behaviour {
 public:
  // Where the pouch needs no more pull, on each axis.
  static constexpr float kRestHalfWidth = 0.05f;
  static constexpr float kRestBottom = -4;
  static constexpr float kRestTop = -3.8f;

  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<engine::Transform> bagGoal;

  // The spring's pull on a pouch that far from its goal.
  static engine::Vector2 Pull(engine::Vector2 toGoal);

  void Awake() override;
  void Update() override;
};

}  // namespace game
