#include "game/startup/GameContent.h"

#include "engine/SceneManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/QuestionController.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/SimpleLoadingScreen.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"

namespace game {

void RegisterGameContent() {
  engine::Resources::Register(SimplePopupHandler::kTemplatePath, &SimplePopupHandler::BuildTemplate);
  engine::Resources::Register(AudioHandler::kTemplatePath, &AudioHandler::BuildTemplate);
  engine::Resources::Register(PopupsManager::kScalerTemplate, &PopupsManager::BuildScaler);
  engine::Resources::Register(PopupsManager::kPopUpsTemplate, &PopupsManager::BuildPopUps);
  engine::Resources::Register(QuestionController::kTemplatePath, &QuestionController::BuildTemplate);
  engine::Resources::Register(FastSceneLoadingScript::kTemplatePath, &FastSceneLoadingScript::BuildTemplate);
  engine::Resources::Register(SimpleLoadingScreen::kTemplatePath, &SimpleLoadingScreen::BuildTemplate);
  engine::SceneManager::Register(LoadingSceneScript::kSceneName,
                                 [](engine::Scene&) { LoadingSceneScript::BuildScene(); });
  engine::SceneManager::Register(TextPopupScript::kSceneName,
                                 [](engine::Scene&) { TextPopupScript::BuildScene(); });
}

}  // namespace game
