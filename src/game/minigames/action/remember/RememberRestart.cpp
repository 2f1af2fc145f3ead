/*
 * Passes a tap on to the controller's ResumeGame, which ignores it while the job is out of play.
 */
#include "game/minigames/action/remember/RememberRestart.h"

#include "game/minigames/action/remember/RememberController.h"
#include "game/ui/RaycastHandler.h"

namespace game {

void RememberRestart::Awake() { Handle(RaycastHandler::kClicked, &RememberRestart::Clicked); }

void RememberRestart::Clicked() {
  if (rememberContorller) rememberContorller->ResumeGame();
}

}  // namespace game
