#include "game/quiz/street/QuestionChainContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/quiz/street/QuestionChainController.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterQuestionChainContent() {
  // The stack opens resource templates from its prefab folder.
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + QuestionChainController::kTemplateName,
      &QuestionChainController::BuildTemplate);
}

}  // namespace game
