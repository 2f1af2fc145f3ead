/*
 * Keeps the controller and the single input field that a tap passes to it; both are set from
 * outside.
 */
#pragma once
// The restore view's password-reminder button.
#include "engine/Behaviour.h"

namespace game {

class RegistrationButtonsController;
class RestoreInputField;

class StartScreenSendPasswordButton : public engine::Behaviour {
 public:
  engine::Ref<RegistrationButtonsController> Controller;
  engine::Ref<RestoreInputField> InputField;
  void Awake() override;
  void Clicked();
};

}  // namespace game
