#pragma once
// The item catalogue: every item the game knows, with the effects the
// backend applies for it, loaded once from "get_item_data.php" and kept
// for the run.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

// One catalogue entry. A new record has the defaults below; one read from
// the catalogue takes every key, a missing flag as false (is_enabled too),
// a missing number as 0 and a missing text as none.
struct ItemData {
  std::string id = "0";
  std::optional<std::string> itemType;
  bool isConsumable = false;
  std::optional<std::string> sceneName;
  bool isEnabled = true;
  std::optional<std::string> name = "ItemName";
  std::optional<std::string> imageUrl;
  int32_t backpackSize = 0;
  int32_t coinsPrice = 0;
  int32_t sellPrice = 0;
  int32_t consumableEnergy = 0;
  int32_t maxEnergyIncrease = 0;
  int32_t sunChange = 0;
  int32_t cloudChange = 0;
  int32_t rainChange = 0;
  int32_t snowChange = 0;
  int32_t robberyFactor = 0;
  int32_t travelDiscountFlight = 0;
  int32_t travelDiscountTrain = 0;
  int32_t travelDiscountBoat = 0;
  int32_t travelDiscountBus = 0;
  int32_t earningsFactor = 0;
  int32_t luckFactor = 0;

  // The entry as the catalogue sends it; none when it has no id.
  static std::optional<ItemData> FromEntry(const Json& entry);
};

class ItemDataHandler {
 public:
  static constexpr const char* kItemDataScript = "get_item_data.php";
  static constexpr const char* kNotLoadedLog =
      "Error: Have not loaded item data into game when getData was called";
  static constexpr const char* kUnknownLog = "Error: No item data with name: ";
  static constexpr const char* kErrorLog = "ERROR: In ItemDataHandler.initiate, error was casted: ";

  using Catalogue = std::map<std::string, ItemData>;

  // The catalogue by item id; none until a load has answered. A failed
  // load leaves it empty.
  static std::optional<Catalogue>& itemData();
  // Loads the catalogue, unless it is loaded already and doForce is false.
  static void initiate(bool doForce = false);
  // The entry of that id, or null (logged) before the load has answered
  // or for an id the catalogue lacks.
  static const ItemData* getData(const std::string& dataName);
};

}  // namespace game
