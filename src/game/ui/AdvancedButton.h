#pragma once
// A sprite button that sinks while pressed and plays the secondary button
// sound when the press begins on it.
#include "engine/Animator.h"
#include "game/ui/PressFeedbackButton.h"

namespace game {

class AdvancedButton : public PressFeedbackButton {
 public:
  static constexpr const char* kControllerPath =
      "GlobalResources/All/Buttons/Animators/2018/AdvancedButton";
  static constexpr const char* kMouseIsDown = "mouseIsDown";

  engine::Ref<engine::Animator> ButtonAnimator;

  void Awake() override;

 protected:
  void Pressed() override;
  void Held(bool onObject) override;
  void Released() override;
};

}  // namespace game
