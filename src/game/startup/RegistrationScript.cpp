#include "game/startup/RegistrationScript.h"

#include "game/startup/StartupScript.h"

namespace game {

void RegistrationScript::LoginQuickstart() {}
void RegistrationScript::LoginFacebook() {}
void RegistrationScript::LoginApple() {}

}  // namespace game
