#pragma once
// The item store's four lists as "get_store.php" hands them for the
// current weather: the recommended, popular and premium rows and the open
// grid, all ordinary coin items bought the same way.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/common/JsonReader.h"
#include "game/economy/Item.h"

namespace game {

class ItemStore : public std::enable_shared_from_this<ItemStore> {
 public:
  static constexpr const char* kStoreScript = "get_store.php";
  static constexpr const char* kWeatherField = "weather";
  // Sent while the player has no backpack yet.
  static constexpr const char* kIntroField = "it";

  std::vector<Item> itemsRecommended;
  std::vector<Item> itemsPopular;
  std::vector<Item> itemsPremium;
  std::vector<Item> items;

  // Posts the request and fills the lists; true once all four are read,
  // false for no reply or one without them (told in the log).
  void Load(std::function<void(bool)> callback);
  // Fills the lists from a reply; false, leaving them empty, when its
  // "data" or one of the four arrays is missing or of another kind.
  bool Read(const Json& reply);

  // One entry to an item; none when its id does not read.
  static std::optional<Item> getStoreItem(const Json& itemObject);
  void addRecommendedItem(const Item& item) { itemsRecommended.push_back(item); }
  void addPopularItem(const Item& item) { itemsPopular.push_back(item); }
  void addPremiumItem(const Item& item) { itemsPremium.push_back(item); }
  void addItem(const Item& item) { items.push_back(item); }

  // The item of that id in any list, to keep a loaded picture on; null
  // without one.
  Item* Find(int32_t id);

 private:
  void Clear();
};

}  // namespace game
