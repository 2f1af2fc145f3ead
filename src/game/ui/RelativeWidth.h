#pragma once
// Uniform scale, once, so that the renderer spans a percentage of the view
// width of the rig's orthographic camera.
#include "engine/Behaviour.h"

namespace game {

class RelativeWidth : public engine::Behaviour {
 public:
  float WidthPercent = 0;

  void Awake() override;
};

}  // namespace game
