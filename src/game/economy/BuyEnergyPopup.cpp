#include "game/economy/BuyEnergyPopup.h"

#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/services/FirebaseManager.h"

namespace game {

namespace {
struct BuyEnergyPopupState {
  bool autoOpened = false;
};
}  // namespace

BuyEnergyPopup* BuyEnergyPopup::Instance() { return engine::InstanceSlot<BuyEnergyPopup>().get(); }
bool& BuyEnergyPopup::AUTO() {
  return engine::World::Current().State<BuyEnergyPopupState>().autoOpened;
}

void BuyEnergyPopup::Awake() { engine::InstanceSlot<BuyEnergyPopup>() = this; }

void BuyEnergyPopup::GrantFree() { FirebaseManager::SeenEnergyVideo(); }

}  // namespace game
