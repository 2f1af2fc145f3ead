#include "game/minigames/action/bouncingball/BouncingBallShootButton.h"

#include "game/common/Messages.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"

namespace game {

void BouncingBallShootButton::Awake() {
  Handle(messages::kClicked, &BouncingBallShootButton::Clicked);
}

void BouncingBallShootButton::Start() {
  if (BouncingBallGameController* game = BouncingBallGameController::instance())
    cannon = game->Cannon();
}

void BouncingBallShootButton::Clicked() {
  // Once time is up no new ball flies: the end popup waits for the last
  // one, and another would keep it waiting.
  BouncingBallGameController* game = BouncingBallGameController::instance();
  if (game && game->isPaused) return;
  if (cannon) cannon->Shoot();
}

}  // namespace game
