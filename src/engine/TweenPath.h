#pragma once
// The curves behind path tweens, walked at constant speed. Both kinds are
// kept as Bezier segments of two to four points, so one evaluator and one
// length table serve them.
#include <vector>

#include "engine/Transform.h"

namespace engine {

class TweenPath {
 public:
  enum class Kind { CatmullRom, Bezier };

  // Needs at least two points (see Tweens::Spline and Tweens::BezierPath).
  TweenPath(Kind kind, const std::vector<Vector3>& points);

  // The point after that fraction (0..1, clamped) of the path's length;
  // exactly the first and last points at the ends.
  Vector3 PointAt(float fraction) const;
  // The unit direction of travel there; zero on a path of no length.
  Vector3 DirectionAt(float fraction) const;
  float length() const { return lengths_.empty() ? 0 : lengths_.back(); }

 private:
  Vector3 Evaluate(double u) const;  // u in 0..segment count
  double ParameterAt(float fraction) const;

  std::vector<std::vector<Vector3>> segments_;
  std::vector<float> lengths_;  // cumulative, one per sample
  Vector3 first_{0}, last_{0};
};

}  // namespace engine
