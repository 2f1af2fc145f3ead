#pragma once
// Narrows the camera on its object to a centred, full-height band with the
// safe area's aspect, when the safe area is narrower than the screen.
#include "engine/Behaviour.h"

namespace game {

class MaximumRatio : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
