/*
 * Passes a tap on to the panel's controller together with both input fields; the login itself runs
 * there, and without a controller the tap does nothing.
 */
#include "game/startup/StartScreenLoginButton.h"

#include "game/common/Messages.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RestoreInputField.h"

namespace game {

void StartScreenLoginButton::Awake() {
  Handle(messages::kClicked, &StartScreenLoginButton::Clicked);
}

void StartScreenLoginButton::Clicked() {
  if (Controller) Controller->Login(EmailInputField.get(), PasswordInputField.get());
}

}  // namespace game
