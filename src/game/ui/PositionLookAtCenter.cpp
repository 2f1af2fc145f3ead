/*
 * Faces the world origin once at start, then tips back 90 degrees.
 */
#include "game/ui/PositionLookAtCenter.h"

#include "engine/LookRotation.h"

namespace game {

void PositionLookAtCenter::Start() {
  engine::LookAt(*transform(), {0, 0, 0});
  transform()->Rotate({-90, 0, 0});
}

}  // namespace game
