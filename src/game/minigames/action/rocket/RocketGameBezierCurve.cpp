/*
 * Evaluates one segment in local space and lets the object's transform carry the result into world
 * space.
 */
#include "game/minigames/action/rocket/RocketGameBezierCurve.h"

#include <glm/geometric.hpp>

#include "game/minigames/action/rocket/RocketGameBezier.h"

namespace game {

namespace {
constexpr float kShortest = 1e-5f;
}  // namespace

engine::Vector3 DirectionOf(engine::Vector3 v) {
  // Dividing by a length near zero would give huge or undefined values, hence the cutoff.
  const float length = glm::length(v);
  return length > kShortest ? v / length : engine::Vector3{0, 0, 0};
}

engine::Vector3 RocketGameBezierCurve::GetPoint(float t) const {
  return transform()->TransformPoint(
      RocketGameBezier::GetPoint(points[0], points[1], points[2], points[3], t));
}

engine::Vector3 RocketGameBezierCurve::GetVelocity(float t) const {
  // TransformPoint adds the object's position, which a velocity must not contain; subtracting it
  // leaves rotation and scale.
  return transform()->TransformPoint(
             RocketGameBezier::GetFirstDerivative(points[0], points[1], points[2], points[3], t)) -
         transform()->position();
}

engine::Vector3 RocketGameBezierCurve::GetDirection(float t) const {
  return DirectionOf(GetVelocity(t));
}

void RocketGameBezierCurve::Reset() { points = {{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}}; }

}  // namespace game
