/*
 * Registers the older result popup's scene by name, with a builder callback that ignores the scene
 * passed in.
 */
#include "game/jobs/OlderJobsContent.h"

#include "engine/SceneManager.h"
#include "game/jobs/PostJobControllerOld.h"

namespace game {

void RegisterOlderJobsContent() {
  engine::SceneManager::Register(PostJobControllerOld::kSceneName,
                                 [](engine::Scene&) { PostJobControllerOld::BuildScene(); });
}

}  // namespace game
