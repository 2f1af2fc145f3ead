#include <string>

#include "engine/SceneManager.h"
#include "game/jobs/JobsContent.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterNewspaperContent() {
  // The popup stack opens resource templates from its prefab folder.
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + NewspaperPopup::kTemplatePath,
      &NewspaperPopup::BuildTemplate);
}

}  // namespace game
