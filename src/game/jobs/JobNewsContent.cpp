#include "engine/ContentBundles.h"
#include "engine/SceneManager.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobsContent.h"

namespace game {

void RegisterJobNewsContent() {
  engine::SceneManager::Register(JobNewsController::kSceneName,
                                 [](engine::Scene&) { JobNewsController::BuildScene(); });
  // A push route opens the paper through the content-bundle popup loader,
  // which takes only scenes a bundle holds and a builder is known for.
  engine::ContentBundles::RegisterScene(
      JobNewsController::kSceneName,
      [](engine::Scene&, const engine::ContentBundle&) { JobNewsController::BuildScene(); });
}

}  // namespace game
