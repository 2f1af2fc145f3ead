/*
 * Evaluates a chain of segments as if it were one curve. Segment() turns the overall t into a
 * starting point and a local parameter, and GetPoint() and GetVelocity() pass these to the cubic
 * formulas; GetDirection() normalises the velocity.
 */
#include "game/minigames/action/rocket/RocketGameBezierSpline.h"

#include <algorithm>

#include "engine/Debug.h"
#include "game/minigames/action/rocket/RocketGameBezier.h"
#include "game/minigames/action/rocket/RocketGameBezierCurve.h"

namespace game {

// Writes the two outputs only when it returns true.
bool RocketGameBezierSpline::Segment(float t, int* first, float* local) const {
  if (points.size() < 4) {
    // Asked every frame by a follower: say it once.
    if (!toldTooFew_) engine::Debug::LogError(kTooFewPointsLog);
    toldTooFew_ = true;
    return false;
  }
  // The end needs its own case: with 7 points, scaling t 1 would give segment 2 and read from
  // point 6 past the end. Here it becomes first 3, local 1.
  if (t >= 1) {
    *first = ControlPointCount() - 4;
    *local = 1;
    return true;
  }
  // With 7 points there are two curves, so t 0.75 becomes 1.5: segment 1, local 0.5, first point
  // 3. A negative t counts as 0.
  t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(CurveCount());
  const int segment = static_cast<int>(t);
  *local = t - static_cast<float>(segment);
  *first = 3 * segment;
  return true;
}

engine::Vector3 RocketGameBezierSpline::GetPoint(float t) const {
  int i = 0;
  float local = 0;
  if (!Segment(t, &i, &local)) return transform()->position();
  const auto at = [this](int k) { return points[static_cast<size_t>(k)]; };
  return transform()->TransformPoint(
      RocketGameBezier::GetPoint(at(i), at(i + 1), at(i + 2), at(i + 3), local));
}

engine::Vector3 RocketGameBezierSpline::GetVelocity(float t) const {
  int i = 0;
  float local = 0;
  if (!Segment(t, &i, &local)) return {0, 0, 0};
  const auto at = [this](int k) { return points[static_cast<size_t>(k)]; };
  // The length is per unit of the segment's local parameter, not of the overall t; the direction
  // is the same for both.
  return transform()->TransformPoint(
             RocketGameBezier::GetFirstDerivative(at(i), at(i + 1), at(i + 2), at(i + 3), local)) -
         transform()->position();
}

engine::Vector3 RocketGameBezierSpline::GetDirection(float t) const {
  return DirectionOf(GetVelocity(t));
}

void RocketGameBezierSpline::AddCurve() {
  // A copy, since push_back may move the list's storage.
  const engine::Vector3 last = points.empty() ? engine::Vector3{0, 0, 0} : points.back();
  for (float step = 1; step <= 3; ++step) points.push_back(last + engine::Vector3{step, 0, 0});
}

engine::Vector3 RocketGameBezierSpline::GetControlPoint(int index) const {
  return index >= 0 && index < ControlPointCount() ? points[static_cast<size_t>(index)]
                                                   : engine::Vector3{0, 0, 0};
}

void RocketGameBezierSpline::SetControlPoint(int index, engine::Vector3 point) {
  if (index >= 0 && index < ControlPointCount()) points[static_cast<size_t>(index)] = point;
}

void RocketGameBezierSpline::Reset() { points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}; }

}  // namespace game
