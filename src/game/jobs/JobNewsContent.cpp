#include "engine/SceneManager.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobsContent.h"

namespace game {

void RegisterJobNewsContent() {
  engine::SceneManager::Register(JobNewsController::kSceneName,
                                 [](engine::Scene&) { JobNewsController::BuildScene(); });
}

}  // namespace game
