/*
 * Each frame folds the pointer's angle into -180 to 180, then steps it toward zero, so it takes
 * the shorter way back.
 */
#include "game/jobs/JobsControllerArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

void JobsControllerArrow::Update() {
  engine::Transform* t = transform();
  float z = t->localEulerAngles().z;
  if (z > 180) z -= 360;
  const float step = kDegreesPerSecond * static_cast<float>(engine::Time::deltaTime());
  // The clamp at zero prevents overshooting: at 0.3 degrees with a step of 0.4 the pointer lands
  // on 0, not on -0.1.
  const float next = z > 0 ? std::max(0.0f, z - step) : std::min(0.0f, z + step);
  if (next != z) t->set_localEulerAngles({0, 0, next});
}

}  // namespace game
