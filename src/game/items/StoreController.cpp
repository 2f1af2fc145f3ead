/*
 * Runs the item store screen, from loading the catalogue to sending a purchase. Start loads a
 * shared ItemStore, and render then fills the featured slots and builds the grid over several
 * frames. A tapped tile fills the detail panel and arms the buy button; from there the item is
 * handed on as a copy through the confirmation popup to BuyItem, whose reply picks the popup to
 * show. Pictures travel the other way: a tile that has loaded one writes it back to the store,
 * where later tiles find it.
 */
#include "game/items/StoreController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/items/ItemStore.h"
#include "game/net/AsyncImageScript.h"
#include "platform/ActivitySpinner.h"

namespace game {
namespace {

// The registered controller is kept with the current world. It is empty until a controller's Start
// has run and again once that controller is destroyed, so callers of Instance must expect null.
struct StoreState {
  engine::Ref<StoreController> instance;
};

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Codes of "buy_item.php" the store answers.
constexpr int kBought = 0;
constexpr int kNoSpace = 1;
constexpr int kNoCoins = 2;
constexpr int kNoTickets = 3;

}  // namespace

StoreController* StoreController::Instance() {
  return engine::World::Current().State<StoreState>().instance.get();
}

// Only a price of exactly 0 gives the translated free term; other prices are printed as plain
// digits.
std::string StoreController::PriceLabel(const Item& item) {
  return item.CoinsPrice == 0 ? TrekvaleManager::GetTranslatedTerm(kFreeTerm)
                              : std::to_string(item.CoinsPrice);
}

// Fills the grid row by row from the top left. Index kGridColumns gives column 0 and row 1, so x
// is kGridLeft and y is kGridTop - kGridRowStep. The index must not be negative.
engine::Vector3 StoreController::GridPlace(int index, float z) {
  const int column = index % kGridColumns;
  const int row = index / kGridColumns;
  return {static_cast<float>(column) * kGridColumnStep + kGridLeft,
          -static_cast<float>(row) * kGridRowStep + kGridTop, z};
}

void StoreController::Start() {
  engine::World::Current().State<StoreState>().instance = engine::Ref<StoreController>(this);
  store = std::make_shared<ItemStore>();
  engine::Ref<StoreController> self(this);
  // The reply may come after the screen is gone, so the callback holds a checked reference instead
  // of a bare this.
  store->Load([self](bool loaded) {
    if (!self) return;
    if (!loaded) {
      engine::Destroy(self->gameObject());
      return;
    }
    self->StartCoroutine(self->render());
  });
}

void StoreController::OnDestroy() {
  StoreState& state = engine::World::Current().State<StoreState>();
  // Clears the registration only if it is still this object's, so a controller that has registered
  // since then stays reachable.
  if (state.instance.get() == this) state.instance = {};
}

engine::Routine StoreController::render() {
  // A store without its open grid has nothing to sell, whatever the rows.
  if (store->items.empty()) {
    engine::Debug::Log("StoreController: no items in the store");
    engine::Destroy(gameObject());
    co_return;
  }
  SetActive(Content, true);
  // The routine pauses between tiles while rows points into the store's lists. This extra owner
  // keeps those lists alive even if the store member is replaced meanwhile.
  const std::shared_ptr<ItemStore> shown = store;
  const struct {
    const std::vector<Item>* list;
    const std::vector<engine::Ref<StoreItemScript>>* slots;
  } rows[] = {{&shown->itemsRecommended, &RecommendedItems},
              {&shown->itemsPopular, &PopularItems},
              {&shown->itemsPremium, &PremiumItems}};
  for (const auto& row : rows) {
    // The shorter side decides: five entries for three slots show the first three, and two entries
    // leave the third slot untouched.
    const size_t n = std::min(row.list->size(), row.slots->size());
    for (size_t i = 0; i < n; ++i) {
      StoreItemScript* slot = (*row.slots)[i].get();
      if (!slot) continue;
      slot->gameObject()->SetActive(true);
      slot->SetItem((*row.list)[i]);
      // One tile per frame spreads the work of filling the screen.
      co_await engine::NextFrame{};
    }
  }
  if (storeItemLink && itemsLink) {
    // Built tiles take only their depth from the template; GridPlace gives x and y.
    const float z = storeItemLink->transform()->localPosition().z;
    for (size_t i = 0; i < shown->items.size(); ++i) {
      const Item& item = shown->items[i];
      StoreItemScript* tile =
          StoreItemScript::Build("StoreItem (" + std::to_string(item.Id) + ")",
                                 itemsLink->transform(), GridPlace(static_cast<int>(i), z), this);
      tile->gameObject()->SetActive(true);
      tile->SetItem(item);
      co_await engine::NextFrame{};
    }
  }
  // Set only after the last tile is filled; the empty-store exit above never reaches it.
  rendered = true;
}

void StoreController::SelectedItem(StoreItemScript* tile) {
  if (!tile) return;
  const Item& item = tile->item;
  if (SelectedItemImage) SelectedItemImage->sprite = item.ImageSprite;
  if (SelectedItemName) SelectedItemName->text = item.LocalName;
  if (SelectedItemDescription) SelectedItemDescription->text = item.LocalDescription;
  if (SelectedItemPrice) {
    SelectedItemPrice->text = PriceLabel(item);
    SelectedItemPrice->gameObject()->SetActive(true);
  }
  if (SelectedItemCoinsImage) SelectedItemCoinsImage->gameObject()->SetActive(true);
  if (SelectedItemTypeImage) {
    SelectedItemTypeImage->sprite = item.GetItemTypeSprite();
    SelectedItemTypeImage->gameObject()->SetActive(true);
  }
  if (BuyButtonActive) {
    BuyButtonActive->gameObject()->SetActive(true);
    // The button gets its own copy, so what it offers does not change if the tile is later given
    // another item.
    BuyButtonActive->item = item;
  }
  SetActive(BuyButtonInactive, false);
}

void StoreController::ShowBuyConfirmation(const Item& item) {
  if (!popUpBuyConfirmation) return;
  popUpBuyConfirmation->gameObject()->SetActive(true);
  popUpBuyConfirmation->SetItem(item);
}

void StoreController::BuyItem(const Item& item) {
  platform::ActivitySpinner::Current().Start();
  engine::Ref<StoreController> self(this);
  // The item is captured by value because the reply comes later, when the caller's reference may
  // no longer be valid. The code is looked at only if the request succeeded and the screen still
  // exists.
  Item::Buy(
      item.Id,
      [self, item](bool success, int code) {
        // The spinner stops whatever became of the screen meanwhile.
        platform::ActivitySpinner::Current().Stop();
        if (!self || !success) return;
        switch (code) {
          case kBought:
            if (item.Id == Item::kFirstBackpackId)
              engine::PlayerPrefs::SetInt(Item::kMenuBackpackPref, 1);
            ParameterPassing::PutResult(kRefreshAchievementsResult, "1");
            self->ShowItemBoughtPopUp(item);
            break;
          case kNoSpace:
            self->ShowInsufficientSpacePopUp();
            break;
          case kNoCoins:
            // Passes on the shortfall: a price of 500 with 380 coins gives 120. If the local
            // balance already covers the price, say 520 coins, the difference of -20 is raised to
            // 1.
            CurrencyManager::ShowInsufficientCoinsPopUp(
                std::max<int64_t>(1, item.CoinsPrice - CurrencyManager::Coins()));
            break;
          case kNoTickets:
            // Store entries carry no ticket price; at least one is missing.
            CurrencyManager::ShowInsufficientTicketsPopUp(
                std::max<int64_t>(1, item.TicketsPrice - CurrencyManager::Tickets()));
            break;
          default:
            break;
        }
      },
      /*autoConsume=*/false, -1, -1);
}

void StoreController::ShowInsufficientSpacePopUp() { SetActive(popUpInsufficientSpace, true); }

void StoreController::ShowItemBoughtPopUp(const Item& item) {
  ReceivedItemScript::ReceivedItem(item.Id, ReceivedItemType::ITEM, /*autoClose=*/true);
}

void StoreController::RememberSprite(int32_t itemId,
                                     const std::shared_ptr<engine::Sprite>& sprite) {
  // A null picture is ignored, so it cannot wipe out one the store already holds.
  if (!store || !sprite) return;
  if (Item* item = store->Find(itemId)) item->ImageSprite = sprite;
}

// Lists the tiles under the grid, leaving out the template. The pointers are not owned and hold
// only as long as the tiles exist.
std::vector<StoreItemScript*> StoreController::GridTiles() const {
  std::vector<StoreItemScript*> tiles;
  if (!itemsLink) return tiles;
  for (engine::Transform* child : itemsLink->transform()->children())
    if (auto* tile = child->gameObject()->GetComponent<StoreItemScript>();
        tile && child->gameObject() != storeItemLink.get())
      tiles.push_back(tile);
  return tiles;
}

void StoreItemScript::Awake() { Handle(messages::kClicked, &StoreItemScript::clickedItem); }

void StoreItemScript::Start() {
  if (ItemNameText) ItemNameText->gameObject()->SetActive(false);
}

void StoreItemScript::SetItem(const Item& shown) {
  item = shown;
  // A tile shows the picture the store already holds for this item.
  if (Controller && Controller->store)
    if (const Item* held = Controller->store->Find(item.Id); held && held->ImageSprite)
      item.ImageSprite = held->ImageSprite;
  // Must follow the lookup above: with a held picture in place, loadImage shows it and skips the
  // download.
  StartCoroutine(loadImage());
  // Taps are accepted from here on, without waiting for the picture.
  mayClick = true;
  if (ItemNameText) ItemNameText->text = item.LocalName;
  if (ItemCostText) ItemCostText->text = StoreController::PriceLabel(item);
  if (ItemTypeImageObject) ItemTypeImageObject->sprite = item.GetItemTypeSprite();
}

void StoreItemScript::clickedItem() {
  if (mayClick && Controller) Controller->SelectedItem(this);
}

engine::Routine StoreItemScript::loadImage() {
  if (item.ImageSprite) {
    if (ItemImageObject) ItemImageObject->SetSprite(item.ImageSprite);
    co_await engine::NextFrame{};
    co_return;
  }
  if (!ItemImageObject || item.ImageUrl.empty()) co_return;
  // The flag is shared with the callback, which can then still write to it safely if this routine
  // has already ended.
  auto done = std::make_shared<bool>(false);
  ItemImageObject->LoadImage(item.ImageUrl, [done] { *done = true; });
  while (!*done) co_await engine::NextFrame{};
  // The image link is checked again because it may have gone during the wait.
  const std::shared_ptr<engine::Sprite> sprite =
      ItemImageObject && ItemImageObject->Image ? ItemImageObject->Image->sprite : nullptr;
  // A failed load shows the placeholder; the next tile tries again.
  if (!sprite || sprite == AsyncImageScript::BadConnectionSprite()) co_return;
  item.ImageSprite = sprite;
  if (Controller) Controller->RememberSprite(item.Id, sprite);
}

void StoreBuyButton::Awake() { Handle(messages::kClicked, &StoreBuyButton::Clicked); }

void StoreBuyButton::Clicked() {
  if (Controller && item) Controller->ShowBuyConfirmation(*item);
}

void StoreBuyButtonFinal::Awake() { Handle(messages::kClicked, &StoreBuyButtonFinal::Clicked); }

void StoreBuyButtonFinal::Clicked() {
  if (!mayClick || !Popup) return;
  // Cleared before buying, so a second tap cannot send a second purchase. The popup's SetItem
  // allows clicks again for the next item.
  mayClick = false;
  Popup->Buy();
}

void StoreBuyConfirmationPopupScript::SetItem(const Item& shown) {
  item = shown;
  if (ItemNameText) ItemNameText->text = item.LocalName;
  if (ItemPriceText) ItemPriceText->text = StoreController::PriceLabel(item);
  if (ItemSprite) ItemSprite->sprite = item.ImageSprite;
  if (buyButton) buyButton->mayClick = true;
}

// Closing runs on a fixed delay and does not wait for the reply, which the controller handles.
void StoreBuyConfirmationPopupScript::Buy() {
  if (Controller) Controller->BuyItem(item);
  StartCoroutine(closeDown());
}

engine::Routine StoreBuyConfirmationPopupScript::closeDown() {
  co_await engine::WaitForSeconds(StoreController::kCloseDownSeconds);
  // The popup is only hidden, so ShowBuyConfirmation can activate it again.
  gameObject()->SetActive(false);
}

}  // namespace game
