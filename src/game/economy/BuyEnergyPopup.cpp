#include "game/economy/BuyEnergyPopup.h"

#include "engine/InstanceSlot.h"
#include "game/services/FirebaseManager.h"

namespace game {

BuyEnergyPopup* BuyEnergyPopup::Instance() { return engine::InstanceSlot<BuyEnergyPopup>().get(); }

void BuyEnergyPopup::Awake() { engine::InstanceSlot<BuyEnergyPopup>() = this; }

void BuyEnergyPopup::GrantFree() { FirebaseManager::SeenEnergyVideo(); }

}  // namespace game
