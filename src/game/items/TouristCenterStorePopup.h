#pragma once
// The tourist center's small shop: the goods the backend keeps for the
// session's weather, one tile per place of the layout. A tapped tile opens
// the shared buy popup; a bought item leaves the shop until it is opened
// again. A reply that is no success closes the shop.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class AsyncImageScript;

// A shop tile.
class TouristCenterStoreItem : public engine::Behaviour {
 public:
  engine::Ref<AsyncImageScript> Image;
  int64_t ItemId = 0;
  // Set in the tile template.
  bool Consumable = false;

  // A tile, inactive, under the parent.
  static TouristCenterStoreItem* Build(engine::Transform* parent);

  void Awake() override;
  // The consumable flag and the pivot are the reply's, and unused.
  void SetData(int64_t itemId, const std::string& imageUrl, bool consumable, float pivotX,
               float pivotY);
  void Clicked();
};

class TouristCenterStorePopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "TouristCenterStorePopup";
  static constexpr const char* kStoreScript = "get_store.php";
  static constexpr const char* kWeatherField = "wt";
  static constexpr const char* kItemBoughtResult = "item_bought";
  static constexpr const char* kItemIdResult = "item_id";
  static constexpr const char* kTitleTerm = "Store/TOURIST_CENTER_SHOP_TITLE";
  static constexpr const char* kSkippedLog = "A tourist center shop entry is skipped: ";

  std::vector<engine::Vector3> Positions;
  engine::Ref<engine::GameObject> ItemTemplate;
  engine::Ref<engine::GameObject> ItemsContainer;
  engine::Ref<engine::GameObject> ShopContainer;
  std::map<int64_t, engine::Ref<engine::GameObject>> ItemObjects;
  engine::Ref<engine::TextLabel> Coins;
  engine::Ref<engine::TextLabel> Tickets;
  int64_t SeenCoins = 0;
  int64_t SeenTickets = 0;
  // Set once render has made the tiles.
  bool rendered = false;

  // The open shop, or null.
  static TouristCenterStorePopup* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RefreshPopup();

  struct Entry {
    int64_t id = 0;
    std::string imageUrl;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
  };
  engine::Routine render(std::vector<Entry> items);

  static void BuildScene();

 private:
  void ReadStore(const std::optional<Json>& reply);
  void Close();
};

}  // namespace game
