/*
 * Forwards the hide event by looking up the panel when it arrives, so nothing has to be wired;
 * without a MiniGameIntroduction or a Controller the event is ignored.
 */
#include "game/minigames/framework/MiniGameIntroductionAnimationListener.h"

#include "engine/GameObject.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameIntroduction.h"

namespace game {

void MiniGameIntroductionAnimationListener::Awake() {
  Handle(MiniGameIntroduction::kHiddenEvent, &MiniGameIntroductionAnimationListener::Hidden);
}

void MiniGameIntroductionAnimationListener::Hidden() {
  auto* intro = GetComponent<MiniGameIntroduction>();
  if (intro && intro->Controller) intro->Controller->SendMessage(MiniGameBehaviour::kStartGame);
}

}  // namespace game
