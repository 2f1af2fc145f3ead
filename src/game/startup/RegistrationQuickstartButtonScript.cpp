#include "game/startup/RegistrationQuickstartButtonScript.h"

#include "game/startup/RegistrationScript.h"

namespace game {

void RegistrationQuickstartButtonScript::Awake() {
  Handle("Clicked", &RegistrationQuickstartButtonScript::Clicked);
}

void RegistrationQuickstartButtonScript::Clicked() {
  if (registration) registration->LoginQuickstart();
}

}  // namespace game
