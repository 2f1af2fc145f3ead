#pragma once
// Plays a popup's closing animation on a tap, and can remove it after.
#include "engine/Animator.h"
#include "engine/Behaviour.h"

namespace game {

class ClickedSetPopupClose : public engine::Behaviour {
 public:
  static constexpr const char* kCloseParameter = "close";
  static constexpr double kDestroyDelay = 1;

  engine::Ref<engine::Animator> animatorObject;
  bool ShouldDestroy = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
