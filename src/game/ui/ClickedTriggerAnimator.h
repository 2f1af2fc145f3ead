#pragma once
// Fires the "Clicked" trigger of the animation on its own object.
#include "engine/Behaviour.h"

namespace game {

class ClickedTriggerAnimator : public engine::Behaviour {
 public:
  static constexpr const char* kTrigger = "Clicked";

  void Awake() override;
  void Clicked();
};

}  // namespace game
