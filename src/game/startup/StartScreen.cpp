#include "game/startup/StartScreen.h"

#include "game/startup/StartupScript.h"

namespace game {

void BuildStartScreen(StartupScript&, engine::Transform*) {}

}  // namespace game
