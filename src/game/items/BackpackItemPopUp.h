#pragma once
// The item popup a backpack tile opens: the item's picture, name and
// description, its sell price, the energy it gives or where it was bought,
// and up to three actions: use it, sell it, or buy the item that replaces
// it. Everything comes from "get_item_info.php"; each action button takes
// one tap, and the popup closes after the action (or turns into the popup
// of the item an upgrade bought).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class AsyncImageScript;
class UpgradeBackpackItem;

class BackpackItemPopUp : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "BackpackItemPopup";
  static constexpr const char* kItemIdKey = "item_id";
  static constexpr const char* kItemBoughtResult = "item_bought";
  static constexpr const char* kBoughtDetailsTerm = "Backpack/ITEM_POPUP_BOUGHT_DETAILS";
  static constexpr const char* kBoughtTicketsDetailsTerm =
      "Backpack/ITEM_POPUP_BOUGHT_TICKETS_DETAILS";
  static constexpr const char* kUseTerm = "Backpack/ITEM_POPUP_USE";
  static constexpr const char* kSellTerm = "Backpack/ITEM_POPUP_SELL";
  static constexpr const char* kUpgradeTerm = "Backpack/ITEM_POPUP_UPGRADE";
  static constexpr const char* kNoItemLog = "The item popup got no item id; it closes";
  static constexpr const char* kNoInfoLog = "The item info is unusable; the item popup closes";
  // The drink whose use plays its sound.
  static constexpr int64_t kEnergyDrinkId = 5;
  // After opening the item's own popup, the backpack reloads and this
  // popup goes, this long later.
  static constexpr float kSceneOpenedSeconds = 2.0f;

  int64_t ItemId = 0;
  bool Consumable = false;
  int32_t sellPrice = 0;
  std::string SceneName;

  engine::Ref<engine::TextLabel> ItemNameText;
  engine::Ref<engine::TextLabel> ItemDescriptionText;
  engine::Ref<engine::TextLabel> ItemDetailsText;
  engine::Ref<engine::TextLabel> ItemPriceText;
  engine::Ref<engine::TextLabel> UseText;
  engine::Ref<engine::TextLabel> EnergyAmountText;
  engine::Ref<engine::GameObject> EnergyAmountContainer;
  engine::Ref<engine::GameObject> UseButton;
  engine::Ref<engine::GameObject> SellButton;
  engine::Ref<UpgradeBackpackItem> UpgradeButton;
  engine::Ref<AsyncImageScript> ItemImage;
  engine::Ref<engine::ParticleSystem> UpgradedSuccessParticles;

  // Puts "item_id" into the parameter bundle and opens the popup.
  static void ShowBackpackItemPopup(int64_t itemId);
  static void BuildScene();

  void Awake() override;
  void Start() override;
  void loadItem();
  void Sell();
  void Consume();
  // Back on top after the upgrade was bought: the popup shows the new item.
  void RefreshPopup();

 private:
  void Loaded(const std::optional<Json>& reply);
  void Sold(bool success);
  void Consumed(bool replied, bool success);
  engine::Routine ReloadBackpackAndGo();
  void Finish();
  void DestroySelf(const char* why);

  bool destroyed_ = false;
};

// The use and sell buttons: the first tap acts, later ones do nothing.
class BackpackUseButton : public engine::Behaviour {
 public:
  engine::Ref<BackpackItemPopUp> Popup;
  bool clicked = false;

  void Awake() override;
  void Clicked();
};

class BackpackSellButton : public engine::Behaviour {
 public:
  engine::Ref<BackpackItemPopUp> Popup;
  bool clicked = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
