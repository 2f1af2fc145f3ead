#include "game/economy/EconomyContent.h"

#include "engine/SceneManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/EnergyContent.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/economy/ShopContent.h"

namespace game {

void RegisterEconomyContent() {
  engine::Resources::Register(ReceivedItemScript::kTemplatePath,
                              &ReceivedItemScript::BuildTemplate);
  engine::SceneManager::Register(BuyItemPopup::kSceneName,
                                 [](engine::Scene&) { BuyItemPopup::BuildScene(); });
  RegisterShopContent();
  RegisterEnergyContent();
}

}  // namespace game
