#include "game/minigames/framework/MiniGameContent.h"

#include "engine/SceneManager.h"
#include "game/minigames/framework/CountdownScript.h"

namespace game {

void RegisterMiniGameContent() {
  engine::Resources::Register(CountdownScript::kTemplatePath, &CountdownScript::BuildTemplate);
}

}  // namespace game
