#include "game/startup/SplashLogosScript.h"

namespace game {

void SplashLogosScript::Hide() {}

}  // namespace game
