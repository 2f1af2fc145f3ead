/*
 * Finds the net node that belongs to this string once at the start, then keeps a line drawn
 * between the two.
 */
#include "game/minigames/action/basketball/BasketballNetString.h"

#include <vector>

#include "engine/Joint2D.h"
#include "engine/Rigidbody2D.h"

namespace game {

void BasketballNetString::Start() {
  if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
  engine::Transform* parent = transform()->parent();
  if (!automated || !parent) return;
  size_t index = 0;
  // Counts only siblings that are strings, so the board and the zone do not matter. The third
  // string finds two before it and takes joint 2, which holds the third node.
  for (engine::Transform* child : parent->children()) {
    if (child == transform()) break;
    if (child->gameObject()->GetComponent<BasketballNetString>()) ++index;
  }
  const std::vector<engine::Joint2D*> joints =
      parent->gameObject()->GetComponents<engine::Joint2D>();
  // With no such joint, next stays null and FixedUpdate draws nothing.
  if (index < joints.size() && joints[index]->connectedBody)
    next = joints[index]->connectedBody->transform();
}

void BasketballNetString::FixedUpdate() {
  if (!next || !lineRenderer) return;
  const engine::Vector3 here = transform()->position();
  const engine::Vector3 there = next->position();
  if (here == oldPos && there == oldNextPos) return;
  positions = {here, there};
  lineRenderer->SetPositions({here, there});
  oldPos = here;
  oldNextPos = there;
}

}  // namespace game
