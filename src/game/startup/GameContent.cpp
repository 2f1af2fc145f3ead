#include "game/startup/GameContent.h"

#include "engine/SceneManager.h"
#include "game/net/SimplePopupHandler.h"

namespace game {

void RegisterGameContent() {
  engine::Resources::Register(SimplePopupHandler::kTemplatePath, &SimplePopupHandler::BuildTemplate);
}

}  // namespace game
