/*
 * Passes a click on the quick-start button to the registration's quick start, and ignores it when
 * no registration is set.
 */
#include "game/startup/RegistrationQuickstartButtonScript.h"

#include "game/common/Messages.h"
#include "game/startup/RegistrationScript.h"

namespace game {

void RegistrationQuickstartButtonScript::Awake() {
  Handle(messages::kClicked, &RegistrationQuickstartButtonScript::Clicked);
}

void RegistrationQuickstartButtonScript::Clicked() {
  if (registration) registration->LoginQuickstart();
}

}  // namespace game
