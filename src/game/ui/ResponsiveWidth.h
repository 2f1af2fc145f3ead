#pragma once
// Stretches x, once, to a share of the view width and sets a fixed y scale.
#include "engine/Behaviour.h"

namespace game {

class ResponsiveWidth : public engine::Behaviour {
 public:
  float FixedHeight = 0;
  float RelativeWidth = 0;

  void Awake() override;
};

}  // namespace game
