#pragma once
// The wheel's booster bar: shows only the unlocked magnet and swap buttons
// and slides into place a moment after the popup opens.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class JobsBoostersContainer : public engine::Behaviour {
 public:
  static constexpr double kWait = 1;
  static constexpr float kSlideSeconds = 0.5f;

  engine::Ref<engine::GameObject> MagnetButton;
  engine::Ref<engine::GameObject> SwapButton;

  void Start() override;

 private:
  engine::Routine SlideIn();
};

}  // namespace game
