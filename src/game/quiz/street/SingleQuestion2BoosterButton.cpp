/*
 * Draws one booster button from its type, the number owned and whether it was used on this
 * question. Refresh derives the whole look anew on each call, so it can be run again after a
 * spend.
 */
#include "game/quiz/street/SingleQuestion2BoosterButton.h"

#include "engine/UIButton.h"
#include "game/common/BoosterTypes.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"

namespace game {
namespace {

bool KnownType(const std::string& type) {
  return type == BoosterTypes::Booster5050 || type == BoosterTypes::BoosterFreeze ||
         type == BoosterTypes::BoosterBullseye;
}

}  // namespace

void SingleQuestion2BoosterButton::Start() {
  // The layout's sprite is saved as the enabled look before Refresh can replace it with the
  // disabled one.
  if (ButtonImage) BoosterSpriteEnabled = ButtonImage->sprite;
  Refresh(false);
}

bool SingleQuestion2BoosterButton::Interactable() const {
  const auto* button = GetComponent<engine::UIButton>();
  return button && button->IsInteractable();
}

void SingleQuestion2BoosterButton::Refresh(bool used) {
  if (!KnownType(BoosterType) || !FirebaseManager::IsBoosterEnabled(BoosterType)) {
    gameObject()->SetActive(false);
    return;
  }
  auto* button = GetComponent<engine::UIButton>();
  const int64_t owned = CurrencyManager::GetBoosters(BoosterType);
  if (owned < 1) {
    if (BoosterAmountContainer) BoosterAmountContainer->SetActive(false);
    if (ButtonImage) ButtonImage->sprite = BoosterSpriteDisabled;
    if (button) button->interactable = false;
  } else {
    if (ButtonImage) ButtonImage->sprite = BoosterSpriteEnabled;
    if (button) button->interactable = true;
    if (BoosterAmount) BoosterAmount->text = std::to_string(owned);
    if (BoosterAmountContainer) BoosterAmountContainer->SetActive(true);
  }
  // Comes last to override the branch above: with 2 still owned after a use, the count shows 2 but
  // the button stays grey and takes no taps.
  if (used) {
    if (button) button->interactable = false;
    if (ButtonImage) ButtonImage->sprite = BoosterSpriteDisabled;
  }
}

}  // namespace game
