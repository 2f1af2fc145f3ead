#include "game/startup/GameContent.h"

#include "engine/SceneManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/QuestionController.h"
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
  engine::SceneManager::Register(TextPopupScript::kSceneName,
                                 [](engine::Scene&) { TextPopupScript::BuildScene(); });
}

}  // namespace game
