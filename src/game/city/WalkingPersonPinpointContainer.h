#pragma once
// Holds a walker's pinpoints and sets their depth when it is activated:
// the lower on the screen, the nearer, so lower pinpoints are drawn in
// front of higher ones.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"

namespace game {

class WalkingPersonPinpointContainer : public engine::Behaviour {
 public:
  // The rig's orthographic camera when not set.
  engine::Ref<engine::Camera> cam;
  // World z at the top of the view and at its bottom.
  float zMin = -1.21f;
  float zMax = -1.3f;

  void OnEnable() override;
};

}  // namespace game
