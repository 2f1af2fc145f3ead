#include "game/economy/EnergyContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/EnergyPopupScript.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterEnergyContent() {
  // The popup stack opens resource templates from its prefab folder.
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + BuyEnergyPopup::kTemplateName,
      &BuyEnergyPopup::BuildTemplate);
  engine::SceneManager::Register(EnergyPopupScript::kSceneName,
                                 [](engine::Scene&) { EnergyPopupScript::BuildScene(); });
}

}  // namespace game
