#pragma once
// An item the player can own besides currencies, as the backend lists it,
// and the calls that grant, buy, sell and use one. The backend owns every
// item and stack; a record is only what a reply said.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/SpriteRenderer.h"
#include "game/common/JsonReader.h"
#include "game/common/UserPassMissionType.h"

namespace game {

enum class ItemTypes : int32_t {
  ENERGY = 0,
  WEATHER = 1,
  TRAVEL = 2,
  WALLET = 3,
  OTHER = 4,
  CRIME = 5,
  LUCK = 6
};

// The backpack tab an item is listed under.
enum class BackpackSortingTypes : int32_t {
  Souvenirs = 0,
  Consumables = 1,
  GiftShopItems = 2,
  WeatherItems = 3
};

class Item {
 public:
  static constexpr const char* kGrantScript = "grant_item.php";
  static constexpr const char* kBuyScript = "buy_item.php";
  static constexpr const char* kSellScript = "sell_item.php";
  static constexpr const char* kConsumeScript = "consume_item.php";
  static constexpr const char* kInfoScript = "get_item_info.php";
  // Set once the player has a backpack; until then the first one (item 1)
  // is bought as the introductory one.
  static constexpr const char* kMenuBackpackPref = "MENU_BACKPACK";
  static constexpr int64_t kFirstBackpackId = 1;
  // The code handed back when no reply (or no code) came.
  static constexpr int kNoCode = -1;

  // The kind strings of "item_type" beyond the enumeration's names.
  static constexpr const char* kGuitarType = "GUITAR";
  static constexpr const char* kSouvenirType = "SOUVENIR";
  static constexpr const char* kTouristShopItemType = "TOURIST_SHOP_ITEM";
  static constexpr const char* kOtherType = "OTHER";
  // Where the kind icons are, and how each is named before its kind.
  static constexpr const char* kTypeSpriteFolder = "PopUp/Store/";
  static constexpr const char* kTypeSpritePrefix = "ItemType_";

  // The season pass lives above the economy and fills this when it
  // registers; unset, a sale counts for no mission.
  struct Hooks {
    std::function<void(UserPassMissionType type, int64_t amount)> collectPassMissionScores;
  };
  static Hooks& hooks();
  // Registers an icon for each kind string the game knows.
  static void RegisterTypeSprites();

  int32_t Id = 0;
  // The player's latest acquisition of this item; a larger one is newer.
  int32_t UserItemId = 0;
  // Not filled by the builders; features read ItemTypeString.
  ItemTypes ItemType = ItemTypes::ENERGY;
  std::string ItemTypeString;
  BackpackSortingTypes SortingType = BackpackSortingTypes::Souvenirs;
  bool IsConsumable = false;
  // The popup that using the item opens; none when it opens nothing.
  std::optional<std::string> SceneName;
  std::string Name;
  std::string ImageUrl;
  // The picture once a screen has loaded it, for later tiles to reuse.
  std::shared_ptr<engine::Sprite> ImageSprite;
  std::string LocalName;
  std::string LocalDescription;
  int32_t CoinsPrice = 0;
  int32_t TicketsPrice = 0;
  int32_t SellPrice = 0;
  int32_t ConsumableEnergy = 0;
  int32_t Amount = 0;

  // An entry of the backpack list, with its tab; none when its id does not
  // read as a 32-bit whole number.
  static std::optional<Item> FromBackpackEntry(const Json& entry);
  // An entry of a store list; none when its id does not read.
  static std::optional<Item> FromStoreEntry(const Json& entry);
  // The tab of a backpack entry (energy, no kind, or the kind's tab).
  static BackpackSortingTypes TabOf(const Json& entry, int32_t consumableEnergy);

  // Asks the backend to give the player the item; true when it did.
  static void Grant(int64_t itemId, const std::function<void(bool)>& callback = {});
  // Buys the item; the backend takes its own price, the prices sent only
  // say what the player was shown. With autoConsume an energy item is
  // drunk at once. The totals reload (animated, in a city) before the
  // callback hears the reply's success and code (kNoCode without one).
  static void Buy(int64_t itemId, const std::function<void(bool success, int code)>& callback,
                  bool autoConsume = false, int64_t coinsPrice = -1, int64_t ticketsPrice = -1);
  // Sells one of this item at the backend's price.
  void Sell(const std::function<void(bool success, int code)>& callback) const;
  // Uses one of this item.
  void Consume(const std::function<void(bool success, int code)>& callback) const;
  // Can be used now: consumable, and for an energy item only below full energy.
  bool IsUsableRightNow() const;
  // The icon of the item's kind, "ItemType_" + kind in "PopUp/Store/"; null without one.
  std::shared_ptr<engine::Sprite> GetItemTypeSprite() const;
};

}  // namespace game
