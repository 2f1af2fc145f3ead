/*
 * Spends one owned energy item through the server or opens the buy popup when none is owned. A tap
 * on EnergyUpgradeButton goes to UpgradeEnergy and on to Consume, whose reply clears the consuming
 * flag, leaves a result for other screens, reloads the totals and messages the parent.
 */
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
  // At a count of 0 the text keeps its old value, which does not show because AmountObject is
  // hidden.
  if (owned >= 1 && AmountText) AmountText->text = std::to_string(owned);
}

void EnergyUpgradeController::UpgradeEnergy() {
  if (CurrencyManager::Data().energyItems < 1) {
    BuyItemPopup::ShowBuyItemPopup(EnergyItemId, false, true, true, false);
    return;
  }
  // Tested before the sound, so a repeated tap is silent. Consume tests again because it can be
  // called directly.
  if (consuming) return;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayEnergyDrinkSound();
  Consume();
}

void EnergyUpgradeController::Consume() {
  if (consuming) return;
  consuming = true;
  engine::Ref<EnergyUpgradeController> self(this);
  // A drink spends an item: a reply that cannot be used is asked again with
  // its request id, so the item is never drunk twice.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kConsumeScript,
      FormFields{{kItemField, std::to_string(EnergyItemId)}},
      [](const Json& reply) {
        // Decides whether the reply can be used, not whether the drink succeeded. A clear refusal
        // passes whatever its data is; a success passes with no data or an object, but not with an
        // array.
        const Json* success = JsonReader::Find(reply, "success");
        const std::optional<bool> yes = success ? JsonReader::ToBool(*success) : std::nullopt;
        const Json* data = JsonReader::Find(reply, "data");
        return yes && (!*yes || !data || data->is_object());
      },
      [self](const std::optional<Json>& reply, bool usable) {
        // Cleared on each outcome, or a failed drink would block the button for good.
        if (self) self->consuming = false;
        if (!usable && reply)
          WwwManager::ReportUnusableReply(kConsumeScript,
                                          "no success flag, or data that is no object");
        // A refusal is usable too, so the flag is read once more here.
        if (usable && reply && JsonReader::Bool(*reply, "success"))
          ParameterPassing::PutResult(kItemConsumedResult, "1");
        else
          engine::Debug::LogWarning("The energy item was not drunk");
        // Runs after a failure as well. The result was stored earlier, so the parent finds it when
        // the message arrives.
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
