#pragma once
// A chain of cubic Bézier segments: 3n + 1 control points in the object's
// local space, segment k on points 3k to 3k + 3, neighbours sharing their
// end point. t runs over the whole chain, 0 to 1; points and velocities
// come out in world space.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class RocketGameBezierSpline : public engine::Behaviour {
 public:
  static constexpr const char* kTooFewPointsLog =
      "A rocket path needs at least 4 control points; it stays at its object";

  std::vector<engine::Vector3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};

  int CurveCount() const { return (static_cast<int>(points.size()) - 1) / 3; }
  int ControlPointCount() const { return static_cast<int>(points.size()); }

  // A path of fewer than four points gives the object's position (point)
  // and no velocity.
  engine::Vector3 GetPoint(float t) const;
  engine::Vector3 GetVelocity(float t) const;
  // The velocity's direction; zero for a velocity of length 1e-5 or less.
  engine::Vector3 GetDirection(float t) const;
  // Three more points, 1, 2 and 3 along x from the former last one.
  void AddCurve();
  // An index outside the points reads as the origin and writes nothing.
  engine::Vector3 GetControlPoint(int index) const;
  void SetControlPoint(int index, engine::Vector3 point);
  // The straight default segment along x.
  void Reset();

 private:
  // The first point of t's segment and the segment's own parameter; false
  // when there is no whole segment.
  bool Segment(float t, int* first, float* local) const;

  mutable bool toldTooFew_ = false;
};

}  // namespace game
