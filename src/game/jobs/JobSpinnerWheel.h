#pragma once
// Drag input on the wheel: a press on the wheel grabs it, the wheel follows
// the pointer around its centre, and a release more than 15 degrees from
// where it was grabbed spins it that way.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Transform.h"

namespace game {

class JobSpinnerController;

class JobSpinnerWheel : public engine::Behaviour {
 public:
  static constexpr float kSpinDegrees = 15;

  engine::Ref<JobSpinnerController> Controller;
  engine::Ref<engine::Camera> Camera;
  engine::Vector3 wheelCenter{0, 0, 0};
  float angleOffset = 0;
  bool mouseDown = false;
  float startAngle = 0;

  void Update() override;
  void OnDisable() override;
};

}  // namespace game
