/*
 * Hands a tap to the panel's controller with the one input field it needs; the sending happens
 * there, and without a controller nothing happens.
 */
#include "game/startup/StartScreenSendPasswordButton.h"

#include "game/common/Messages.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RestoreInputField.h"

namespace game {

void StartScreenSendPasswordButton::Awake() {
  Handle(messages::kClicked, &StartScreenSendPasswordButton::Clicked);
}

void StartScreenSendPasswordButton::Clicked() {
  if (Controller) Controller->SendPassword(InputField.get());
}

}  // namespace game
