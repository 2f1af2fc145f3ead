#pragma once
// A sprite button that sinks while pressed, with a press sound by size. Its
// animation runs on unscaled time, so it plays while the game is paused.
#include "engine/Animator.h"
#include "game/ui/PressFeedbackButton.h"

namespace game {

class CleanButton : public PressFeedbackButton {
 public:
  static constexpr const char* kControllerPath =
      "GlobalResources/All/Buttons/Animators/2018/CleanButton";
  static constexpr const char* kMouseIsDown = "mouseIsDown";

  engine::Ref<engine::Animator> ButtonAnimator;
  // Small buttons play the small button sound.
  bool isSmall = false;

  void Awake() override;

 protected:
  void Pressed() override;
  void Held(bool onObject) override;
  void Released() override;
};

}  // namespace game
