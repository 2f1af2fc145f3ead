#include "game/economy/BuyItemPopupBuyButton.h"

#include "game/economy/BuyItemPopup.h"

namespace game {

void BuyItemPopupBuyButton::Awake() { Handle("Clicked", &BuyItemPopupBuyButton::Clicked); }

void BuyItemPopupBuyButton::Clicked() {
  if (BuyItem) BuyItem->Buy();
}

}  // namespace game
