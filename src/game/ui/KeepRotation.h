#pragma once
// Holds its world rotation at none, whatever its parents turn.
#include "engine/Behaviour.h"

namespace game {

class KeepRotation : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
