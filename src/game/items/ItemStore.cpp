/*
 * Fetches the store for the player's weather and sorts the reply into four item lists. Load posts
 * the request and hands the reply to Read, which either accepts all four arrays or leaves every
 * list empty. The caller's callback hears which of the two happened.
 */
#include "game/items/ItemStore.h"

#include <string>
#include <utility>

#include "engine/PlayerPrefs.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kDataKey = "data";
constexpr const char* kRecommendedKey = "items_recommended";
constexpr const char* kPopularKey = "items_popular";
constexpr const char* kPremiumKey = "items_premium";
constexpr const char* kItemsKey = "items";

}  // namespace

// shared_from_this needs the store to be owned by a shared_ptr already; one on the stack cannot
// call this.
void ItemStore::Load(std::function<void(bool)> callback) {
  FormFields fields{{kWeatherField, std::to_string(static_cast<int>(Player::Data().weather))}};
  if (engine::PlayerPrefs::GetInt(Item::kMenuBackpackPref, 0) == 0) fields.Set(kIntroField, "1");
  // Kept alive by the request, so a store closed meanwhile still hears it.
  std::shared_ptr<ItemStore> self = shared_from_this();
  WwwManager::DoPostJson(WwwManager::API_URL() + kStoreScript, std::move(fields),
                         [self, callback = std::move(callback)](const std::optional<Json>& reply) {
                           // Stays false without a reply; Read is not called then, so lists from
                           // an earlier load are kept.
                           bool read = false;
                           if (reply) {
                             read = self->Read(*reply);
                             if (!read)
                               WwwManager::ReportUnusableReply(kStoreScript,
                                                               "no four item lists in data");
                           }
                           if (callback) callback(read);
                         });
}

void ItemStore::Clear() {
  itemsRecommended.clear();
  itemsPopular.clear();
  itemsPremium.clear();
  items.clear();
}

bool ItemStore::Read(const Json& reply) {
  // The add methods append, so a second load would double the items without this.
  Clear();
  const Json* data = JsonReader::Find(reply, kDataKey);
  if (!data || !data->is_object()) return false;
  // Pairs each reply key with the method that fills its list, so one loop treats all four alike.
  const struct {
    const char* key;
    void (ItemStore::*add)(const Item&);
  } lists[] = {{kRecommendedKey, &ItemStore::addRecommendedItem},
               {kPopularKey, &ItemStore::addPopularItem},
               {kPremiumKey, &ItemStore::addPremiumItem},
               {kItemsKey, &ItemStore::addItem}};
  for (const auto& list : lists) {
    const Json* entries = JsonReader::Find(*data, list.key);
    if (!entries || !entries->is_array()) {
      // Drops the lists already filled, so a reply that lacks its last array does not leave the
      // first three behind.
      Clear();
      return false;
    }
    // An entry that gives no item is skipped and does not fail the load.
    for (const Json& entry : *entries)
      if (std::optional<Item> item = getStoreItem(entry)) (this->*list.add)(*item);
  }
  return true;
}

std::optional<Item> ItemStore::getStoreItem(const Json& itemObject) {
  return Item::FromStoreEntry(itemObject);
}

// An id present in two lists gives the first copy in the order below. The pointer goes into a
// vector, so it must not be kept across another Read.
Item* ItemStore::Find(int32_t id) {
  for (std::vector<Item>* list : {&itemsRecommended, &itemsPopular, &itemsPremium, &items})
    for (Item& item : *list)
      if (item.Id == id) return &item;
  return nullptr;
}

}  // namespace game
