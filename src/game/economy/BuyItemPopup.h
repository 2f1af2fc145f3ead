#pragma once
// The shared popup that buys one item for coins or tickets. Callers open it
// with ShowBuyItemPopup; the popup reads its item from the parameter
// bundle, shows what the backend says of it, offers the next backpack first
// when the item does not fit, and reports a purchase in the result bundle.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/net/AsyncImageScript.h"

namespace game {

class BuyItemPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "BuyItemPopup";
  static constexpr const char* kItemIdKey = "item_id";
  static constexpr const char* kConsumableKey = "consumable";
  static constexpr const char* kIsBackpackKey = "is_backpack";
  static constexpr const char* kAutoConsumeKey = "auto_consume";
  static constexpr const char* kIsTouristCenterBuyKey = "is_tourist_center_buy";
  // What a purchase leaves for the screen below.
  static constexpr const char* kRefreshAchievementsResult = "refresh_achievements";
  static constexpr const char* kItemBoughtResult = "item_bought";
  static constexpr const char* kItemIdResult = "item_id";
  static constexpr const char* kItemInfoScript = "get_item_info.php";
  static constexpr const char* kNoSpaceTerm = "Buy item/BUY_ITEM_NO_SPACE_TEXT";
  static constexpr const char* kCantUpgradeTerm = "Buy item/BUY_ITEM_FULL_BACKPACK_CANT_UPGRADE";
  static constexpr const char* kNoItemLog = "The buy-item popup got no item id; it closes";
  static constexpr const char* kNoInfoLog = "The item info is unusable; the buy-item popup closes";
  // The item whose purchase plays the energy drink.
  static constexpr int64_t kEnergyItemId = 5;
  static constexpr int kCodeDone = 0;
  static constexpr int kCodeCannotPay = 2;
  static constexpr float kBuyDelaySeconds = 0.5f;
  static constexpr float kLoadingPollSeconds = 0.25f;

  // Puts the item and its flags into the parameter bundle and opens the
  // popup through the popup stack.
  static void ShowBuyItemPopup(int64_t itemId, bool consumable, bool isBackpack = false,
                               bool autoConsume = false, bool isTouristCenterBuy = false);
  // The popup's scene (registered under kSceneName).
  static void BuildScene();
  // Runs once when the next buy-item popup closes, then is cleared.
  static std::function<void()>& Callback();

  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::TextLabel> ItemDescriptionText;
  engine::Ref<engine::TextLabel> ItemPriceText;
  engine::Ref<AsyncImageScript> ItemImage;
  engine::Ref<engine::GameObject> BuyButton;
  engine::Ref<engine::GameObject> CoinsIcon;
  engine::Ref<engine::GameObject> TicketsIcon;

  // The item offered now; while the next backpack is offered in its place,
  // oldItemId holds the one first asked for (0 otherwise).
  int64_t ItemId = 0;
  int64_t oldItemId = 0;
  bool Consumable = false;
  bool IsBackPack = false;
  bool AutoConsume = false;
  bool IsTouristCenterBuy = false;
  // 0 or less: not priced in that currency.
  int64_t coinsPrice = 0;
  int64_t ticketsPrice = 0;
  bool buying = false;

  void Awake() override;
  void Start() override;
  // The stack brings the popup back to the front: the item is loaded anew.
  void RefreshPopup();
  void Buy();
  void Closing();

 private:
  void Load(bool noSpaceNote);
  void Loaded(const std::optional<Json>& reply, bool noSpaceNote);
  engine::Routine Purchase();
  void Bought(bool success, int code);
  engine::Routine LoadWhenTotalsAreIn();
  void DestroySelf(const char* why);

  bool destroyed_ = false;
};

}  // namespace game
