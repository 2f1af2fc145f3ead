/*
 * Passes the button's clicked message on to its popup's Buy, and does nothing while BuyItem is
 * unset.
 */
#include "game/economy/BuyItemPopupBuyButton.h"

#include "game/common/Messages.h"
#include "game/economy/BuyItemPopup.h"

namespace game {

void BuyItemPopupBuyButton::Awake() { Handle(messages::kClicked, &BuyItemPopupBuyButton::Clicked); }

void BuyItemPopupBuyButton::Clicked() {
  if (BuyItem) BuyItem->Buy();
}

}  // namespace game
