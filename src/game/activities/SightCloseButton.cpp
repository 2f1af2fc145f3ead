/*
 * Takes the shown photo down on the first accepted press and ignores further ones through
 * isActive.
 */
#include "game/activities/SightCloseButton.h"

#include "game/activities/SightController.h"

namespace game {

void SightCloseButton::Update() {
  if (!isActive || !canAfford || !SightController::PressedOn(gameObject())) return;
  isActive = false;
  if (SightController* sight = SightController::Find()) sight->closePhoto();
}

}  // namespace game
