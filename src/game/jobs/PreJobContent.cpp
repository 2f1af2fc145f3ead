/*
 * Registers the pre-job scene's builder under its name, so that the scene manager can build it on
 * demand.
 */
#include "engine/SceneManager.h"
#include "game/jobs/JobsContent.h"
#include "game/jobs/PreJobController.h"

namespace game {

void RegisterPreJobContent() {
  engine::SceneManager::Register(PreJobController::kSceneName,
                                 [](engine::Scene&) { PreJobController::BuildScene(); });
}

}  // namespace game
