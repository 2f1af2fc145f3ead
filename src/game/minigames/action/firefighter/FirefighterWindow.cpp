/*
 * Passes calls on to the window's fire; a window without one ignores them.
 */
#include "game/minigames/action/firefighter/FirefighterWindow.h"

#include "game/minigames/action/firefighter/FirefighterFireScript.h"

namespace game {

void FirefighterWindow::StartFire() {
  if (Fire) Fire->StartFire();
}

void FirefighterWindow::ReduceFire() {
  if (Fire) Fire->ReduceFire();
}

}  // namespace game
