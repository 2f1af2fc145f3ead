#pragma once
// The shared popup that buys an item for coins or tickets. Callers open it
// with ShowBuyItemPopup; the popup reads its item from the parameter
// bundle. For now it shows which item it offers and closes on its button.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/TextLabel.h"

namespace game {

class BuyItemPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "BuyItemPopup";
  static constexpr const char* kItemIdKey = "item_id";
  static constexpr const char* kConsumableKey = "consumable";
  static constexpr const char* kIsBackpackKey = "is_backpack";
  static constexpr const char* kAutoConsumeKey = "auto_consume";
  static constexpr const char* kIsTouristCenterBuyKey = "is_tourist_center_buy";

  // Puts the item and its flags into the parameter bundle and opens the
  // popup through the popup stack.
  static void ShowBuyItemPopup(int64_t itemId, bool consumable, bool isBackpack = false,
                               bool autoConsume = false, bool isTouristCenterBuy = false);
  // The popup's scene (registered under kSceneName).
  static void BuildScene();

  // The item on offer; 0 when the bundle named none.
  int64_t itemId = 0;
  bool consumable = false;
  engine::Ref<engine::TextLabel> ItemText;

  void Start() override;
};

}  // namespace game
