/*
 * Pushes the pouch toward bagGoal in every frame in which it lies outside its rest band.
 */
#include "game/minigames/action/slingshot/SlingshotBagScript.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"

namespace game {

engine::Vector2 SlingshotBagScript::Pull(engine::Vector2 toGoal) {
  // The factor grows with the square of the distance: 1 unit away gives 1 * (2 * 2 + 2) = 6, 2
  // units give 2 * (3 * 3 + 2) = 22.
  const float reach = glm::length(toGoal) + 1;
  return toGoal * (reach * reach + 2);
}

void SlingshotBagScript::Awake() {
  if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
}

void SlingshotBagScript::Update() {
  if (!rb2d || !bagGoal) return;
  const engine::Vector3 at = transform()->position();
  const engine::Vector3 goal = bagGoal->position();
  const engine::Vector2 force = Pull({goal.x - at.x, goal.y - at.y});
  if (at.x < -kRestHalfWidth || at.x > kRestHalfWidth) rb2d->AddForce(force);
  if (at.y < kRestBottom || at.y > kRestTop) rb2d->AddForce(force);
}

}  // namespace game
