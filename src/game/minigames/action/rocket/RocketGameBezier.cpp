/*
 * Evaluates Bézier points and derivatives as weighted sums of the control points, without any
 * state.
 */
#include "game/minigames/action/rocket/RocketGameBezier.h"

#include <algorithm>

namespace game {

using engine::Vector3;

Vector3 RocketGameBezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vector3 RocketGameBezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
}

Vector3 RocketGameBezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  // The weights add up to 1: at t 0.5 they are 0.125, 0.375, 0.375 and 0.125, and at 0 and 1 the
  // result is p0 and p3.
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vector3 RocketGameBezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3,
                                             float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  // At t 0 only 3 * (p1 - p0) remains.
  return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

}  // namespace game
