/*
 * Looks the game's object up by name on each tap and tells it to start; the parent panel is hidden
 * even when no such object is found.
 */
#include "game/minigames/framework/MiniGameRestart.h"

#include "game/common/Messages.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

void MiniGameRestart::Awake() { Handle(messages::kClicked, &MiniGameRestart::Clicked); }

void MiniGameRestart::Clicked() {
  controller = engine::GameObject::Find(MiniGameBehaviour::kObjectName);
  if (controller) controller->SendMessage(MiniGameBehaviour::kStartGame);
  if (engine::Transform* panel = transform()->parent()) panel->gameObject()->SetActive(false);
}

}  // namespace game
