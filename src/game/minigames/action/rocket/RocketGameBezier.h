#pragma once
// Quadratic and cubic Bézier points and first derivatives.
#include "engine/Transform.h"

namespace game {

class RocketGameBezier {
 public:
  // t is clamped to 0..1.
  static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                  float t);
  // t is used as given, outside 0..1 too.
  static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1,
                                            engine::Vector3 p2, float t);
  // t is clamped to 0..1.
  static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                  engine::Vector3 p3, float t);
  // t is clamped to 0..1.
  static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1,
                                            engine::Vector3 p2, engine::Vector3 p3, float t);
};

}  // namespace game
