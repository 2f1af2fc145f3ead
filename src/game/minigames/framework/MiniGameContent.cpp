/*
 * Fills registries that are read by key later; the intro controller has to be in place before
 * MiniGameSceneKit::Build loads it by the same name.
 */
#include "game/minigames/framework/MiniGameContent.h"

#include "engine/SceneManager.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/CountdownScript.h"

namespace game {

void RegisterMiniGameContent() {
  engine::Resources::Register(CountdownScript::kTemplatePath, &CountdownScript::BuildTemplate);
  AnimatorControllers::Register(MiniGameSceneKit::kIntroController,
                                MiniGameSceneKit::IntroController());
  QzSupersonicManager::hooks().payRetryJob = [] {
    // Looked up when the hook runs, so with no TryAgainScript alive the call does nothing.
    if (TryAgainScript* retry = TryAgainScript::instance()) retry->WatchedAd();
  };
}

}  // namespace game
