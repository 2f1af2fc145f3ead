/*
 * Routes the tap message to the intro panel's Close; without an Intro assigned, a tap does
 * nothing.
 */
#include "game/minigames/action/recycle/RecycleStartButton.h"

#include "game/minigames/action/recycle/RecycleIntroContainer.h"
#include "game/ui/RaycastHandler.h"

namespace game {

void RecycleStartButton::Awake() { Handle(RaycastHandler::kClicked, &RecycleStartButton::Clicked); }

void RecycleStartButton::Clicked() {
  if (Intro) Intro->Close();
}

}  // namespace game
