#pragma once
// One straight leg of a looping motion, in local positions.
#include "engine/Transform.h"

namespace game {

struct FromToVector3 {
  engine::Vector3 From{0, 0, 0};
  engine::Vector3 To{0, 0, 0};
};

}  // namespace game
