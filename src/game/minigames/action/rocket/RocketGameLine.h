#pragma once
// A stored line segment of the rocket scenes; it does nothing by itself.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class RocketGameLine : public engine::Behaviour {
 public:
  engine::Vector3 p0{0, 0, 0};
  engine::Vector3 p1{0, 0, 0};
};

}  // namespace game
