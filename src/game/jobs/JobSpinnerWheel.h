#pragma once
// Drag input on the wheel: a press on the wheel grabs it, the wheel follows
// the pointer around its centre, and a release after a drag of more than 15
// degrees spins it that way.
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
  // How far the drag has turned the wheel, anticlockwise positive, summed
  // frame by frame: the engine's angles wrap at 0, so comparing the start
  // and end read a short drag across 0 as a long one the other way.
  float draggedDegrees = 0;

  void Update() override;
  void OnDisable() override;
};

}  // namespace game
