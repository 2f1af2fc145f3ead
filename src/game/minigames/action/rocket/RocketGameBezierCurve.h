#pragma once
// One cubic Bézier segment, its four control points in the object's local
// space; points and velocities come out in world space.
#include <array>

#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class RocketGameBezierCurve : public engine::Behaviour {
 public:
  std::array<engine::Vector3, 4> points{{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}};

  engine::Vector3 GetPoint(float t) const;
  engine::Vector3 GetVelocity(float t) const;
  // The velocity's direction; zero for a velocity of length 1e-5 or less.
  engine::Vector3 GetDirection(float t) const;
  // The straight default segment along x.
  void Reset();
};

// A vector's direction, or zero when it is too short to have one.
engine::Vector3 DirectionOf(engine::Vector3 v);

}  // namespace game
