#include "game/economy/BuyEnergyPopup.h"

#include "engine/World.h"
#include "game/services/FirebaseManager.h"

namespace game {
namespace {

struct BuyEnergyPopupSlot {
  engine::Ref<BuyEnergyPopup> instance;
};

engine::Ref<BuyEnergyPopup>& Slot() { return engine::World::Current().State<BuyEnergyPopupSlot>().instance; }

}  // namespace

BuyEnergyPopup* BuyEnergyPopup::Instance() { return Slot().get(); }

void BuyEnergyPopup::Awake() { Slot() = this; }

void BuyEnergyPopup::GrantFree() { FirebaseManager::SeenEnergyVideo(); }

}  // namespace game
