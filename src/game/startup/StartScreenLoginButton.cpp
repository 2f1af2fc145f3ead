#include "game/startup/StartScreenLoginButton.h"

#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RestoreInputField.h"

namespace game {

void StartScreenLoginButton::Awake() { Handle("Clicked", &StartScreenLoginButton::Clicked); }

void StartScreenLoginButton::Clicked() {
  if (Controller) Controller->Login(EmailInputField.get(), PasswordInputField.get());
}

}  // namespace game
