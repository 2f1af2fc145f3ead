#pragma once
// The buy-item popup's buy button.
#include "engine/Behaviour.h"

namespace game {

class BuyItemPopup;

class BuyItemPopupBuyButton : public engine::Behaviour {
 public:
  engine::Ref<BuyItemPopup> BuyItem;

  void Awake() override;
  void Clicked();
};

}  // namespace game
