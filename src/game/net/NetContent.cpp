#include "game/net/NetContent.h"

#include "engine/SceneManager.h"
#include "game/net/SimplePopupHandler.h"

namespace game {

void RegisterNetContent() {
  engine::Resources::Register(SimplePopupHandler::kTemplatePath,
                              &SimplePopupHandler::BuildTemplate);
}

}  // namespace game
