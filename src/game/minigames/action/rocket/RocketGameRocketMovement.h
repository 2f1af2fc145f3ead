#pragma once
// Carries its rocket along the level's path (the spline of the rocket's
// parent), one pass in `duration` seconds, over and over: the rocket stays
// at the path's end for one frame, then starts again at the beginning with
// the rotation it had when it first entered the path. It never turns the
// rocket, and stands still while the rocket is `launched`. Disabled until
// the rocket's MoveAlongPath enables it.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RocketGameBezierSpline;
class RocketGameRocket;

class RocketGameRocketMovement : public engine::Behaviour {
 public:
  static constexpr const char* kNoPathLog = "A rocket's parent has no path; the rocket stays put";

  engine::Ref<RocketGameBezierSpline> curve;
  float duration = 0;
  float progress = 0;
  engine::Vector3 prevPos{0, 0, 0};
  engine::Vector3 startRot{0, 0, 0};
  engine::Ref<RocketGameRocket> rocket;

  void Start() override;
  void Update() override;
};

}  // namespace game
