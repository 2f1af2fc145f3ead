#pragma once
// Draws its object's rocket path once, on its first frame: the spline
// sampled every 0.011 of t until a sample repeats the one before (every t
// of 1 or more gives the end point, so a path of distinct samples gets 92
// points), at most 100 samples.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"

namespace game {

class RocketGameBezierSpline;

class RocketGameLineRenderer : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.011f;
  static constexpr int kMostSamples = 100;

  engine::Ref<RocketGameBezierSpline> curve;
  engine::Ref<engine::LineRenderer> liner;
  std::vector<engine::Vector3> linePos;
  engine::Vector3 prevPos{0, 0, 0};
  engine::Vector3 newPos{0, 0, 0};

  void Line();
  void DrawLine();

  void Start() override;
};

}  // namespace game
