/*
 * Looks up the scene's controller when the bag starts, unless one is already set.
 */
#include "game/minigames/action/luggage/LuggageSortingLuggage.h"

#include "game/minigames/action/luggage/LuggageSortingGameController.h"

namespace game {

void LuggageSortingLuggage::Start() {
  if (!controller) controller = LuggageSortingGameController::instance();
}

}  // namespace game
