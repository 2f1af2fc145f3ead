/*
 * Copies the free card's values out of a JSON object one key at a time, and gives back a default,
 * disabled card when the JSON is no object.
 */
#include "game/economy/FreeShopItem.h"

namespace game {

FreeShopItem FreeShopItem::Parse(const Json& json) {
  FreeShopItem item;
  if (!json.is_object()) return item;
  item.Enabled = JsonReader::Bool(json, "enabled");
  item.FreeShopInterval = JsonReader::Long(json, "free_interval");
  item.SecondsLeft = JsonReader::Long(json, "free_time_left");
  item.Type = JsonReader::String(json, "item_type");
  item.Amount = JsonReader::Long(json, "item_amount");
  item.ProductIndex = JsonReader::Int(json, "item_index");
  return item;
}

}  // namespace game
