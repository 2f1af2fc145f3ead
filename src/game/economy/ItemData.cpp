/*
 * Keeps one catalogue per engine world: initiate fetches and fills it, and getData looks entries
 * up by their text id. The optional around the map separates "no answer yet" from "answered, but
 * empty", and both methods rely on that difference.
 */
#include "game/economy/ItemData.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

struct ItemDataState {
  std::optional<ItemDataHandler::Catalogue> catalogue;
};

ItemDataState& State() { return engine::World::Current().State<ItemDataState>(); }

// Flags are the text "1"; anything else, or nothing, is false.
bool Flag(const Json& entry, const char* key) {
  const Json* value = JsonReader::Find(entry, key);
  const std::optional<std::string> text = value ? JsonReader::ToString(*value) : std::nullopt;
  // An empty optional never equals "1", so a missing or unreadable flag needs no test of its own.
  return text == "1";
}

std::optional<std::string> Text(const Json& entry, const char* key) {
  const Json* value = JsonReader::Find(entry, key);
  return value ? JsonReader::ToString(*value) : std::nullopt;
}

int32_t Number(const Json& entry, const char* key) {
  return static_cast<int32_t>(JsonReader::Int(entry, key));
}

}  // namespace

// The id is the catalogue's key, so an entry without one cannot be stored. It stays text and need
// not be a number.
std::optional<ItemData> ItemData::FromEntry(const Json& entry) {
  const std::optional<std::string> id = Text(entry, "id");
  if (!id) return std::nullopt;
  ItemData d;
  d.id = *id;
  d.itemType = Text(entry, "item_type");
  d.isConsumable = Flag(entry, "consumable");
  d.sceneName = Text(entry, "scene_name");
  d.isEnabled = Flag(entry, "is_enabled");
  d.name = Text(entry, "name");
  d.imageUrl = Text(entry, "image_url");
  const struct {
    const char* key;
    int32_t ItemData::*field;
  } numbers[] = {
      {"backpack_size", &ItemData::backpackSize},
      {"coins_price", &ItemData::coinsPrice},
      {"sell_price", &ItemData::sellPrice},
      {"consumable_energy", &ItemData::consumableEnergy},
      {"max_energy_increase", &ItemData::maxEnergyIncrease},
      {"sun_change", &ItemData::sunChange},
      {"cloud_change", &ItemData::cloudChange},
      {"rain_change", &ItemData::rainChange},
      {"snow_change", &ItemData::snowChange},
      {"robbery_factor", &ItemData::robberyFactor},
      {"travel_discount_flight", &ItemData::travelDiscountFlight},
      {"travel_discount_train", &ItemData::travelDiscountTrain},
      {"travel_discount_boat", &ItemData::travelDiscountBoat},
      {"travel_discount_bus", &ItemData::travelDiscountBus},
      {"earnings_factor", &ItemData::earningsFactor},
      {"luck_factor", &ItemData::luckFactor},
  };
  // Each row pairs a JSON key with a member pointer, so "coins_price" lands in coinsPrice. A new
  // number field needs a row here too, or it keeps its default.
  for (const auto& n : numbers) d.*n.field = Number(entry, n.key);
  return d;
}

std::optional<ItemDataHandler::Catalogue>& ItemDataHandler::itemData() { return State().catalogue; }

void ItemDataHandler::initiate(bool doForce) {
  // An empty catalogue left by a failed load counts as loaded too; only doForce asks again after
  // one.
  if (itemData() && !doForce) return;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kItemDataScript, FormFields{}, [](const std::optional<Json>& reply) {
        // Replaced first: a failed load leaves an empty catalogue, not the
        // one before.
        itemData() = Catalogue{};
        if (!reply) return;
        if (const Json* error = JsonReader::Find(*reply, "error")) {
          engine::Debug::LogError(kErrorLog + JsonReader::ToString(*error).value_or(""));
          return;
        }
        const Json* items = JsonReader::Find(*reply, "items");
        if (!items || !items->is_array()) {
          WwwManager::ReportUnusableReply(kItemDataScript, "no list of items");
          return;
        }
        // An id listed twice keeps its later entry.
        for (const Json& entry : *items)
          if (auto data = ItemData::FromEntry(entry)) (*itemData())[data->id] = std::move(*data);
      });
}

// The pointer leads into the map, which the answer to a later load replaces. Use it at once and do
// not keep it across a reload.
const ItemData* ItemDataHandler::getData(const std::string& dataName) {
  if (!itemData()) {
    engine::Debug::LogError(kNotLoadedLog);
    return nullptr;
  }
  // Uses find, since operator[] would add a default entry for an unknown id.
  const auto it = itemData()->find(dataName);
  if (it == itemData()->end()) {
    engine::Debug::LogError(kUnknownLog + dataName);
    return nullptr;
  }
  return &it->second;
}

}  // namespace game
