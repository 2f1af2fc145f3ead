#pragma once
// Scales a sprite, once, to a share of the width of the rig's orthographic
// camera view.
#include "engine/Behaviour.h"
#include "engine/Camera.h"

namespace game {

class FixedWidth : public engine::Behaviour {
 public:
  float relativeWidth = 1;
  engine::Ref<engine::Camera> orthographicCamera;

  void Awake() override;
};

}  // namespace game
