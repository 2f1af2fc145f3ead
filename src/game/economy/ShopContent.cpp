#include "game/economy/ShopContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterShopContent() {
  // The popup stack opens resource templates from its prefab folder.
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + BuyBoostersPopup::kTemplateName,
      &BuyBoostersPopup::BuildTemplate);
}

}  // namespace game
