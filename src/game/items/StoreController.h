#pragma once
// The item store's screen: three rows of fixed slots (recommended, popular,
// premium) and an open grid of four columns, filled one tile a frame from
// the store's lists; a tapped tile shows in the selection panel, whose buy
// button asks for a confirmation before the item is bought at the
// server's price. The screen closes itself when the lists do not come or
// the grid's list is empty.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/economy/Item.h"

namespace game {

class AsyncImageScript;
class ItemStore;
class StoreBuyButton;
class StoreBuyConfirmationPopupScript;
class StoreItemScript;

class StoreController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "ItemStore";
  static constexpr const char* kTitleTerm = "Store/STORE_TITLE";
  static constexpr const char* kRecommendedTerm = "Store/STORE_RECOMMENDED";
  static constexpr const char* kPopularTerm = "Store/STORE_POPULAR";
  static constexpr const char* kPremiumTerm = "Store/STORE_PREMIUM";
  static constexpr const char* kBuyTerm = "Store/STORE_BUY";
  static constexpr const char* kConfirmTerm = "Store/STORE_BUY_CONFIRM";
  static constexpr const char* kNoSpaceTerm = "Store/STORE_NO_SPACE";
  static constexpr const char* kFreeTerm = "Common texts/COMMON_FREE";
  static constexpr const char* kRefreshAchievementsResult = "refresh_achievements";
  // The slots of each fixed row; a longer list shows its first ones.
  static constexpr int kRowSlots = 3;
  // The open grid: four columns, rows going down.
  static constexpr int kGridColumns = 4;
  static constexpr float kGridColumnStep = 3.06f;
  static constexpr float kGridRowStep = 2.77f;
  static constexpr float kGridLeft = -4.62f;
  static constexpr float kGridTop = -9.43f;
  static constexpr float kCloseDownSeconds = 0.02f;

  // The shown store; null while none is open.
  static StoreController* Instance();
  // The price as tiles, the panel and the confirmation show it.
  static std::string PriceLabel(const Item& item);
  // Where the grid's tile of that index sits under itemsLink.
  static engine::Vector3 GridPlace(int index, float z);

  std::shared_ptr<ItemStore> store;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> storeItemLink;
  engine::Ref<engine::GameObject> itemsLink;
  std::vector<engine::Ref<StoreItemScript>> RecommendedItems;
  std::vector<engine::Ref<StoreItemScript>> PopularItems;
  std::vector<engine::Ref<StoreItemScript>> PremiumItems;
  engine::Ref<engine::GameObject> popUpInsufficientSpace;
  engine::Ref<StoreBuyConfirmationPopupScript> popUpBuyConfirmation;
  engine::Ref<engine::TextLabel> SelectedItemName;
  engine::Ref<engine::TextLabel> SelectedItemDescription;
  engine::Ref<engine::TextLabel> SelectedItemPrice;
  engine::Ref<engine::SpriteRenderer> SelectedItemImage;
  engine::Ref<engine::SpriteRenderer> SelectedItemCoinsImage;
  engine::Ref<engine::SpriteRenderer> SelectedItemTypeImage;
  engine::Ref<StoreBuyButton> BuyButtonActive;
  engine::Ref<engine::GameObject> BuyButtonInactive;
  // Set once render has laid out every tile.
  bool rendered = false;

  void Start() override;
  void OnDestroy() override;

  engine::Routine render();
  void SelectedItem(StoreItemScript* item);
  void ShowBuyConfirmation(const Item& item);
  void BuyItem(const Item& item);
  void ShowInsufficientSpacePopUp();
  void ShowItemBoughtPopUp(const Item& item);
  // Keeps a tile's loaded picture on the store's record of the item.
  void RememberSprite(int32_t itemId, const std::shared_ptr<engine::Sprite>& sprite);
  // The grid's tiles in the order they were laid out.
  std::vector<StoreItemScript*> GridTiles() const;

  // The screen (registered under kSceneName).
  static void BuildScene();
};

class StoreItemScript : public engine::Behaviour {
 public:
  engine::Ref<StoreController> Controller;
  Item item;
  engine::Ref<AsyncImageScript> ItemImageObject;
  engine::Ref<engine::SpriteRenderer> ItemTypeImageObject;
  engine::Ref<engine::TextLabel> ItemNameText;
  engine::Ref<engine::TextLabel> ItemCostText;
  bool mayClick = false;

  void Awake() override;
  void Start() override;
  void SetItem(const Item& item);
  void clickedItem();
  engine::Routine loadImage();

  // A tile, inactive, under the parent.
  static StoreItemScript* Build(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at, StoreController* controller);
};

class StoreBuyButton : public engine::Behaviour {
 public:
  engine::Ref<StoreController> Controller;
  std::optional<Item> item;

  void Awake() override;
  void Clicked();
};

class StoreBuyButtonFinal : public engine::Behaviour {
 public:
  engine::Ref<StoreBuyConfirmationPopupScript> Popup;
  bool mayClick = false;

  void Awake() override;
  void Clicked();
};

class StoreBuyConfirmationPopupScript : public engine::Behaviour {
 public:
  engine::Ref<StoreController> Controller;
  engine::Ref<engine::TextLabel> ItemNameText;
  engine::Ref<engine::TextLabel> ItemPriceText;
  engine::Ref<engine::SpriteRenderer> ItemSprite;
  Item item;
  engine::Ref<StoreBuyButtonFinal> buyButton;

  void SetItem(const Item& item);
  void Buy();
  engine::Routine closeDown();
};

}  // namespace game
