#pragma once
// The shown photo's close button: a press takes the photo down.
#include "engine/Behaviour.h"

namespace game {

class SightCloseButton : public engine::Behaviour {
 public:
  bool isActive = true;
  bool canAfford = true;

  void Update() override;
};

}  // namespace game
