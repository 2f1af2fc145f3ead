#pragma once
// Back from the restore view to the registration view, by tap or by the
// back key; in the registration view the back key asks whether to quit.
// It sits on the panel itself so that the back key works in both views.
#include "engine/Behaviour.h"

namespace game {

class RegistrationButtonsController;

class StartScreenBackButton : public engine::Behaviour {
 public:
  static constexpr const char* kExitTitle = "Common texts/COMMON_EXIT_TREKVALE";
  static constexpr const char* kExitText = "Common texts/COMMON_EXIT_TREKVALE_TEXT";
  static constexpr const char* kYesButton = "Common texts/COMMON_YES";
  static constexpr const char* kNoButton = "Common texts/COMMON_NO";

  engine::Ref<RegistrationButtonsController> ButtonsController;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void Clicked();

 private:
  // A text popup was open at the end of the last frame: this frame's back
  // key is the popup's, even when the popup closed before this Update.
  bool popupWasShowing_ = false;
};

}  // namespace game
