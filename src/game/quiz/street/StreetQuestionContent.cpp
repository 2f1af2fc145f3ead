#include "game/quiz/street/StreetQuestionContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterStreetQuestionContent() {
  // The stack opens resource templates from its prefab folder.
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + SingleQuestion2Controller::kTemplateName,
      &SingleQuestion2Controller::BuildTemplate);
}

}  // namespace game
