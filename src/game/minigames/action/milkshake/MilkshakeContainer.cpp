/*
 * Picks the sprite at the flavour's index in the controller's list on Awake, so the list must be
 * filled by then.
 */
#include "game/minigames/action/milkshake/MilkshakeContainer.h"

#include "engine/Debug.h"
#include "game/minigames/action/milkshake/MilkshakeController.h"

namespace game {

void MilkshakeContainer::Awake() {
  const auto index = static_cast<size_t>(flavour);
  if (!controller || index >= controller->sprites.size()) {
    engine::Debug::LogWarning(kNoSpriteLog);
  } else {
    chosenSprite = controller->sprites[index];
  }
  if (liquidSR && chosenSprite) liquidSR->sprite = chosenSprite;
}

}  // namespace game
