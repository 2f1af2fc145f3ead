/*
 * Checks each frame whether OtherObject is within Distance of this object, boundary included, and
 * activates ObjectToActivate; a missing reference skips the check.
 */
#include "game/ui/DistanceActivator.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"

namespace game {

void DistanceActivator::Update() {
  engine::GameObject* other = OtherObject.get();
  engine::GameObject* target = ObjectToActivate.get();
  if (!other || !target) return;
  if (glm::distance(transform()->position(), other->transform()->position()) <= Distance)
    target->SetActive(true);
}

}  // namespace game
