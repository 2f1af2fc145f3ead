// Building item records from the entries of the backpack and store lists,
// and the backpack's tab rule.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/JsonReader.h"
#include "game/common/WholeNumber.h"
#include "game/economy/Item.h"

namespace game {
namespace {

constexpr const char* kIdKey = "id";
constexpr const char* kUserItemIdKey = "user_item_id";
constexpr const char* kImageUrlKey = "image_url";
constexpr const char* kNameKey = "name";
constexpr const char* kLocalNameKey = "local_name";
constexpr const char* kLocalDescriptionKey = "local_description";
constexpr const char* kCoinsPriceKey = "coins_price";
constexpr const char* kSellPriceKey = "sell_price";
constexpr const char* kAmountKey = "amount";
constexpr const char* kConsumableKey = "consumable";
constexpr const char* kSceneNameKey = "scene_name";
constexpr const char* kConsumableEnergyKey = "consumable_energy";
constexpr const char* kItemTypeKey = "item_type";

// A value that does not fit the record's 32 bits is no number it can hold.
std::optional<int32_t> Fit(std::optional<int64_t> v) {
  // For example 3000000000 is above 2147483647 and gives none, instead of wrapping to a negative
  // number in the cast.
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*v);
}

// The member's text form read strictly as a whole number: 20 and "20", not
// "20.5" or "twenty".
std::optional<int32_t> WholeText(const Json& entry, const char* key) {
  const Json* v = JsonReader::Find(entry, key);
  const std::optional<std::string> text = v ? JsonReader::ToString(*v) : std::nullopt;
  return text ? ParseWhole<int32_t>(*text) : std::nullopt;
}

// A number or numeric text, leniently.
int32_t Number(const Json& entry, const char* key, int32_t def) {
  const Json* v = JsonReader::Find(entry, key);
  if (!v) return def;
  // The default stands only for a missing key; a value that is present but too large becomes 0.
  return Fit(JsonReader::ToLong(*v)).value_or(0);
}

// The fields both lists fill the same way; none when the id does not read.
std::optional<Item> Common(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  // Read strictly, so that a malformed id drops the entry instead of turning into item 0.
  const std::optional<int32_t> id = WholeText(entry, kIdKey);
  if (!id) return std::nullopt;
  Item item;
  item.Id = *id;
  item.ImageUrl = JsonReader::String(entry, kImageUrlKey);
  item.Name = JsonReader::String(entry, kNameKey);
  item.LocalName = JsonReader::String(entry, kLocalNameKey);
  item.LocalDescription = JsonReader::String(entry, kLocalDescriptionKey);
  item.SellPrice = Number(entry, kSellPriceKey, 0);
  const Json* consumable = JsonReader::Find(entry, kConsumableKey);
  // Only the string "1" counts here; a JSON number 1 leaves the item not consumable. The type test
  // must come first, because get_ref throws on a value of another type.
  item.IsConsumable =
      consumable && consumable->is_string() && consumable->get_ref<const std::string&>() == "1";
  if (const Json* scene = JsonReader::Find(entry, kSceneNameKey))
    item.SceneName = JsonReader::ToString(*scene);
  item.ItemTypeString = JsonReader::String(entry, kItemTypeKey, Item::kOtherType);
  return item;
}

}  // namespace

// The acquisition id and the energy are read strictly, so "20.5" energy counts as 0, while the
// amount is read leniently. The energy has to be known before TabOf is asked.
std::optional<Item> Item::FromBackpackEntry(const Json& entry) {
  std::optional<Item> item = Common(entry);
  if (!item) return std::nullopt;
  item->UserItemId = WholeText(entry, kUserItemIdKey).value_or(0);
  item->Amount = Number(entry, kAmountKey, 0);
  item->ConsumableEnergy = WholeText(entry, kConsumableEnergyKey).value_or(0);
  item->SortingType = TabOf(entry, item->ConsumableEnergy);
  return item;
}

// Leaves UserItemId and SortingType at their defaults, as neither is read from a store entry.
std::optional<Item> Item::FromStoreEntry(const Json& entry) {
  std::optional<Item> item = Common(entry);
  if (!item) return std::nullopt;
  item->CoinsPrice = Number(entry, kCoinsPriceKey, 0);
  // An entry that names no amount stands for one item, whereas the backpack list takes a missing
  // amount as 0.
  item->Amount = Number(entry, kAmountKey, 1);
  item->ConsumableEnergy = Number(entry, kConsumableEnergyKey, 0);
  return item;
}

BackpackSortingTypes Item::TabOf(const Json& entry, int32_t consumableEnergy) {
  const Json* kind = JsonReader::Find(entry, kItemTypeKey);
  // Energy is tested before the kind: an "ENERGY" item giving 20 goes under Consumables, while one
  // giving 0 falls through to the list below and lands under WeatherItems. The raw entry is used
  // because ItemTypeString has already replaced a missing kind with "OTHER".
  if (consumableEnergy >= 1 || !kind) return BackpackSortingTypes::Consumables;
  const std::string type = JsonReader::ToString(*kind).value_or("");
  for (std::string_view worn :
       {"WEATHER", Item::kGuitarType, "WALLET", "ENERGY", "TRAVEL", "CRIME"})
    if (type == worn) return BackpackSortingTypes::WeatherItems;
  if (type == kTouristShopItemType) return BackpackSortingTypes::GiftShopItems;
  if (type == kSouvenirType) return BackpackSortingTypes::Souvenirs;
  // Kinds not named above, such as "LUCK", "OTHER" or one new to the game, end up here, so every
  // entry gets a tab.
  return BackpackSortingTypes::Consumables;
}

}  // namespace game
