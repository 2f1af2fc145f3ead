/*
 * Scales the turn by frame time, so its speed does not depend on frame rate.
 */
#include "game/ui/ObjectRotator.h"

#include "engine/Time.h"

namespace game {

void ObjectRotator::Update() {
  transform()->Rotate(speedVector * static_cast<float>(engine::Time::deltaTime()));
}

}  // namespace game
