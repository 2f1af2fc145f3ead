#pragma once
// Routes the intro panel's hide-animation event: sends "StartGame" to the
// controller of the panel on its own object.
#include "engine/Behaviour.h"

namespace game {

class MiniGameIntroductionAnimationListener : public engine::Behaviour {
 public:
  void Hidden();
  void Awake() override;
};

}  // namespace game
