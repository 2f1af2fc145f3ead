#include "game/economy/EconomyContent.h"

#include "engine/SceneManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyContent.h"
#include "game/economy/PiggybankPopup.h"
#include "game/economy/RewardsContent.h"
#include "game/economy/ShopContent.h"
#include "game/economy/UserDataManager.h"
#include "game/services/Trekvale.h"
#include "game/ui/RestartOnClick.h"

namespace game {

void RegisterEconomyContent() {
  RegisterRewardsContent();
  engine::SceneManager::Register(BuyItemPopup::kSceneName,
                                 [](engine::Scene&) { BuyItemPopup::BuildScene(); });
  RegisterShopContent();
  RegisterEnergyContent();
  engine::SceneManager::Register(PiggybankPopup::kSceneName,
                                 [](engine::Scene&) { PiggybankPopup::BuildScene(); });
  Trekvale::hooks().trekvaleDayRead = [](int64_t day) { CurrencyManager::SetTrekvaleDay(day); };
  RestartOnClick::hooks().dropUserData = [] {
    UserDataManager::Initialized() = false;
    if (UserDataManager::IsCreated()) engine::Destroy(UserDataManager::Instance()->gameObject());
  };
}

}  // namespace game
