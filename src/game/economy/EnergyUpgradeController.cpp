#include "game/economy/EnergyUpgradeController.h"

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/Popup.h"

namespace game {

void EnergyUpgradeController::SetCurrentEnergyItem() {
  EnergyItemId = CurrencyManager::Data().energyItemId;
  const int owned = CurrencyManager::Data().energyItems;
  if (PlusIcon) PlusIcon->SetActive(owned < 1);
  if (AmountObject) AmountObject->SetActive(owned >= 1);
  if (owned >= 1 && AmountText) AmountText->text = std::to_string(owned);
}

void EnergyUpgradeController::UpgradeEnergy() {
  if (CurrencyManager::Data().energyItems < 1) {
    BuyItemPopup::ShowBuyItemPopup(EnergyItemId, false, true, true, false);
    return;
  }
  if (consuming) return;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayEnergyDrinkSound();
  Consume();
}

void EnergyUpgradeController::Consume() {
  if (consuming) return;
  consuming = true;
  engine::Ref<EnergyUpgradeController> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kConsumeScript,
                         FormFields{{kItemField, std::to_string(EnergyItemId)}},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->consuming = false;
                           const Json* success =
                               reply ? JsonReader::Find(*reply, "success") : nullptr;
                           if (success && JsonReader::ToBool(*success) == true)
                             ParameterPassing::PutResult(kItemConsumedResult, "1");
                           else
                             engine::Debug::LogWarning("The energy item was not drunk");
                           if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
                           if (self && self->ParentController)
                             self->ParentController->SendMessage(Popup::kRefreshPopup);
                         });
}

void EnergyUpgradeButton::Awake() { Handle(messages::kClicked, &EnergyUpgradeButton::Clicked); }

void EnergyUpgradeButton::Clicked() {
  if (ButtonController) ButtonController->UpgradeEnergy();
}

}  // namespace game
