/*
 * Registers one builder for each name in JobGameController::kSceneNames, so all those jobs get the
 * same tap game.
 */
#include "game/minigames/framework/JobGameContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/minigames/framework/JobGameController.h"

namespace game {

void RegisterJobGameContent() {
  for (const char* name : JobGameController::kSceneNames)
    engine::SceneManager::Register(name, [scene = std::string(name)](engine::Scene&) {
      JobGameController::BuildScene(scene);
    });
}

}  // namespace game
