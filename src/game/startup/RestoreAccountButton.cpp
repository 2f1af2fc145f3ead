/*
 * A tap sets the restore trigger and clears ShowingRegistration at once, so a second tap during
 * the switch does nothing until that flag is set again.
 */
#include "game/startup/RestoreAccountButton.h"

#include "game/common/Messages.h"
#include "game/startup/RegistrationButtonsController.h"

namespace game {

void RestoreAccountButton::Awake() { Handle(messages::kClicked, &RestoreAccountButton::Clicked); }

void RestoreAccountButton::Clicked() {
  if (!ButtonsController || !ButtonsController->ShowingRegistration) return;
  ButtonsController->SetTrigger(RegistrationButtonsController::kRestoreViewTrigger);
  ButtonsController->ShowingRegistration = false;
}

}  // namespace game
