/*
 * Holds the references a tap needs, the controller that logs in and the two fields it reads, which
 * must be set from outside.
 */
#pragma once
// The restore view's e-mail login button.
#include "engine/Behaviour.h"

namespace game {

class RegistrationButtonsController;
class RestoreInputField;

class StartScreenLoginButton : public engine::Behaviour {
 public:
  engine::Ref<RegistrationButtonsController> Controller;
  engine::Ref<RestoreInputField> EmailInputField;
  engine::Ref<RestoreInputField> PasswordInputField;
  void Awake() override;
  void Clicked();
};

}  // namespace game
