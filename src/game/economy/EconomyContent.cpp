/*
 * Wires the economy into the rest of the game by filling the hook slots of the wallet, the
 * fly-ins, the ads and the restart button, and by registering the economy's scenes and content.
 * The hooks capture nothing and look up the display or popup each time they run, so they can be
 * set before those objects exist and hold no pointer that could go stale.
 */
#include "game/economy/EconomyContent.h"

#include "engine/SceneManager.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyAdGate.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyContent.h"
#include "game/economy/Item.h"
#include "game/economy/PiggybankPopup.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/economy/RewardsContent.h"
#include "game/economy/ShopContent.h"
#include "game/economy/UserDataManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/services/Trekvale.h"
#include "game/ui/CurrencyWallet.h"
#include "game/ui/FastCurrencyReceived.h"
#include "game/ui/RestartOnClick.h"

namespace game {
namespace {

// The areas below reach the city's currency display through these.
void RegisterCurrencyHooks() {
  CurrencyWallet::Hooks& wallet = CurrencyWallet::hooks();
  wallet.displayShown = [] { return CurrencyManager::Instance() != nullptr; };
  wallet.refresh = [](bool animate) { CurrencyManager::Refresh(animate); };
  // Unlike refresh, this reload leaves the Loading and ShouldAnimate flags alone.
  wallet.reloadTotals = [] { CurrencyManager::RefreshCoinsAndTickets(); };
  // The city's currency display holds the bursts the fly-ins end in.
  FastCurrencyReceived::hooks().arrivalBurst =
      [](FastCurrencyReceivedType type) -> engine::ParticleSystem* {
    CurrencyManager* manager = CurrencyManager::Instance();
    // Without a city display there is no burst to hand out, so the caller gets null.
    if (!manager) return nullptr;
    switch (type) {
      case FastCurrencyReceivedType::Coins:
        return manager->CoinParticleSystem.get();
      case FastCurrencyReceivedType::Tickets:
        return manager->TicketParticleSystem.get();
      case FastCurrencyReceivedType::Energy:
        return manager->EnergyParticleSystem.get();
      // Spent energy has no burst and falls through to the null below. With no default case, a
      // compiler that checks enum switches can point out a newly added type.
      case FastCurrencyReceivedType::EnergyDecrease:
        break;
    }
    return nullptr;
  };
}

// An ad's outcome reaches the ad gate, the energy popup and the item
// fly-in.
void RegisterAdHooks() {
  QzSupersonicManager::Hooks& ads = QzSupersonicManager::hooks();
  ads.adSeen = [] { CurrencyAdGate::AdSeen(); };
  ads.refillEnergyFree = [] {
    // The free refill needs the popup to exist; with none, the call does nothing.
    if (BuyEnergyPopup* popup = BuyEnergyPopup::Instance()) popup->GrantFree();
  };
  ads.showReceivedItem = [](int64_t itemId) {
    ReceivedItemScript::ReceivedItem(itemId, ReceivedItemType::ITEM);
  };
}

}  // namespace

void RegisterEconomyContent() {
  RegisterCurrencyHooks();
  RegisterAdHooks();
  RegisterRewardsContent();
  engine::SceneManager::Register(BuyItemPopup::kSceneName,
                                 [](engine::Scene&) { BuyItemPopup::BuildScene(); });
  RegisterShopContent();
  Item::RegisterTypeSprites();
  RegisterEnergyContent();
  engine::SceneManager::Register(PiggybankPopup::kSceneName,
                                 [](engine::Scene&) { PiggybankPopup::BuildScene(); });
  Trekvale::hooks().trekvaleDayRead = [](int64_t day) { CurrencyManager::SetTrekvaleDay(day); };
  RestartOnClick::hooks().dropUserData = [] {
    // Initialized() gives a reference, so this clears the flag itself, and does so even when no
    // manager exists. Instance() is asked for only after IsCreated() confirms there is one to
    // destroy.
    UserDataManager::Initialized() = false;
    if (UserDataManager::IsCreated()) engine::Destroy(UserDataManager::Instance()->gameObject());
  };
}

}  // namespace game
