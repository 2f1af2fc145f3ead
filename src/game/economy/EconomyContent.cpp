#include "game/economy/EconomyContent.h"

#include "engine/SceneManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/EnergyContent.h"
#include "game/economy/PiggybankPopup.h"
#include "game/economy/RewardsContent.h"
#include "game/economy/ShopContent.h"

namespace game {

void RegisterEconomyContent() {
  RegisterRewardsContent();
  engine::SceneManager::Register(BuyItemPopup::kSceneName,
                                 [](engine::Scene&) { BuyItemPopup::BuildScene(); });
  RegisterShopContent();
  RegisterEnergyContent();
  engine::SceneManager::Register(PiggybankPopup::kSceneName,
                                 [](engine::Scene&) { PiggybankPopup::BuildScene(); });
}

}  // namespace game
