/*
 * Overwrites the world rotation with the identity quaternion on every update.
 */
#include "game/ui/KeepRotation.h"

#include "engine/Transform.h"

namespace game {

void KeepRotation::Update() { transform()->set_rotation(engine::Quaternion(1, 0, 0, 0)); }

}  // namespace game
