/*
 * Turns a tap on the collect button into a go-back message to the mini-game's handler object,
 * which is looked up by name at each tap; without one, the tap does nothing.
 */
#include "game/minigames/framework/AfterMiniGameCollectSalary.h"

#include "engine/GameObject.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/AfterMiniGamePopUp.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

void AfterMiniGameCollectSalary::Awake() {
  Handle(messages::kClicked, &AfterMiniGameCollectSalary::Clicked);
}

void AfterMiniGameCollectSalary::Clicked() {
  if (engine::GameObject* handler = engine::GameObject::Find(MiniGameBehaviour::kObjectName))
    handler->SendMessage(AfterMiniGamePopUp::kGoBack);
}

}  // namespace game
