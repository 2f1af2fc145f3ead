/*
 * Start shows the balances and posts the weather to the store script; the reply goes to ReadStore,
 * which either closes the popup or filters the entries and starts render to build their tiles. The
 * tiles are kept in ItemObjects by item id, so that RefreshPopup can find and destroy the one
 * whose purchase is reported through ParameterPassing. Update meanwhile compares the balances with
 * the last ones seen. BuildScene supplies the containers, labels, template and places that these
 * steps work on.
 */
#include "game/items/TouristCenterStorePopup.h"

#include <set>
#include <utility>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// The shop's four places, a row of two over a row of two, in front of the
// backdrop.
constexpr engine::Vector3 kPlaces[] = {
    {-1.3f, 0.9f, -0.3f}, {1.3f, 0.9f, -0.3f}, {-1.3f, -1.3f, -0.3f}, {1.3f, -1.3f, -0.3f}};

// Gives an entry only if the id and both pivots convert to numbers; the picture's address is not a
// condition. An entry with id 7 and pivot_x 0.5 but no pivot_y gives nullopt, and ReadStore then
// skips that entry alone.
std::optional<TouristCenterStorePopup::Entry> ReadEntry(const Json& e) {
  if (!e.is_object()) return std::nullopt;
  const Json* id = JsonReader::Find(e, "id");
  const Json* x = JsonReader::Find(e, "pivot_x");
  const Json* y = JsonReader::Find(e, "pivot_y");
  const std::optional<int64_t> itemId = id ? JsonReader::ToLong(*id) : std::nullopt;
  const std::optional<double> pivotX = x ? JsonReader::ToDouble(*x) : std::nullopt;
  const std::optional<double> pivotY = y ? JsonReader::ToDouble(*y) : std::nullopt;
  if (!itemId || !pivotX || !pivotY) return std::nullopt;
  return TouristCenterStorePopup::Entry{*itemId, JsonReader::String(e, "image_url"),
                                        static_cast<float>(*pivotX), static_cast<float>(*pivotY)};
}

}  // namespace

void TouristCenterStoreItem::Awake() {
  Handle(messages::kClicked, &TouristCenterStoreItem::Clicked);
}

TouristCenterStoreItem* TouristCenterStoreItem::Build(engine::Transform* parent) {
  engine::GameObject* tile = scene::Button("ShopItem", parent, {0, 0, -0.1f}, {2, 2}, false);
  // The tile's frame, seen while its picture loads.
  tile->AddComponent<engine::SpriteRenderer>();
  auto* item = tile->AddComponent<TouristCenterStoreItem>();
  engine::GameObject* picture = scene::Child("Image", tile->transform());
  picture->AddComponent<engine::SpriteRenderer>();
  item->Image = picture->AddComponent<AsyncImageScript>();
  return item;
}

// Takes over only the id and the picture. Consumable has to be set on the tile itself, as render
// does, because Clicked reads the member and not this argument.
void TouristCenterStoreItem::SetData(int64_t itemId, const std::string& imageUrl,
                                     bool /*consumable*/, float /*pivotX*/, float /*pivotY*/) {
  ItemId = itemId;
  if (Image) Image->LoadImage(imageUrl, {}, 1);
}

void TouristCenterStoreItem::Clicked() {
  BuyItemPopup::ShowBuyItemPopup(ItemId, Consumable, false, false, true);
}

TouristCenterStorePopup* TouristCenterStorePopup::Instance() {
  return engine::InstanceSlot<TouristCenterStorePopup>().get();
}

void TouristCenterStorePopup::Awake() {
  engine::InstanceSlot<TouristCenterStorePopup>() = this;
  Handle(Popup::kRefreshPopup, &TouristCenterStorePopup::RefreshPopup);
}

void TouristCenterStorePopup::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void TouristCenterStorePopup::Start() {
  // The seen values start out equal to the balances, so Update has nothing to write until one of
  // them changes.
  SeenCoins = CurrencyManager::Coins();
  SeenTickets = CurrencyManager::Tickets();
  if (Coins) Coins->text = std::to_string(SeenCoins);
  if (Tickets) Tickets->text = std::to_string(SeenTickets);
  ItemObjects.clear();
  const int weather = static_cast<int>(Player::Data().weather);
  // The reply may come after the popup has been destroyed; the reference then tests false and the
  // reply is dropped.
  engine::Ref<TouristCenterStorePopup> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kStoreScript,
                         FormFields{{kWeatherField, std::to_string(weather)}},
                         [self](const std::optional<Json>& reply) {
                           if (self) self->ReadStore(reply);
                         });
}

void TouristCenterStorePopup::Update() {
  // Comparing first means the text is made anew only when a balance moves, not in every frame. The
  // seen value advances even if there is no label.
  if (const int64_t coins = CurrencyManager::Coins(); coins != SeenCoins) {
    SeenCoins = coins;
    if (Coins) Coins->text = std::to_string(coins);
  }
  if (const int64_t tickets = CurrencyManager::Tickets(); tickets != SeenTickets) {
    SeenTickets = tickets;
    if (Tickets) Tickets->text = std::to_string(tickets);
  }
}

void TouristCenterStorePopup::ReadStore(const std::optional<Json>& reply) {
  // A missing or unreadable code counts as 0.
  const Json* code = reply && reply->is_object() ? JsonReader::Find(*reply, "code") : nullptr;
  const int64_t codeValue = code ? JsonReader::ToLong(*code).value_or(0) : 0;
  // A reply with "success" and code 3 closes the shop; one with "success" and no code at all is
  // accepted.
  if (!reply || !reply->is_object() || !JsonReader::Has(*reply, "success") || codeValue != 0) {
    // No reply at all was told by the request client.
    if (reply)
      WwwManager::ReportUnusableReply(kStoreScript,
                                      "no success, or a code that is not 0; the tourist center's "
                                      "shop closes");
    Close();
    return;
  }
  std::vector<Entry> items;
  std::set<int64_t> ids;
  // Without a "data" list the shop is not closed: items stays empty and render shows the container
  // with no tiles.
  if (const Json* data = JsonReader::Array(*reply, "data"))
    for (const Json& e : *data) {
      std::optional<Entry> entry = ReadEntry(e);
      if (!entry) {
        engine::Debug::LogWarning(std::string(kSkippedLog) + "its id or pivot is unreadable");
        continue;
      }
      // ItemObjects holds one tile per id, so a second tile with the same id would replace the
      // first in the map and leave it out of RefreshPopup's reach.
      if (!ids.insert(entry->id).second) {
        engine::Debug::LogWarning(kSkippedLog + std::to_string(entry->id) + " came twice");
        continue;
      }
      // Repeats have been skipped by now and use up no place: with four places, the ids 1, 1, 2,
      // 3, 4, 5 keep 1 to 4, and only 5 is dropped here.
      if (items.size() >= Positions.size()) {
        engine::Debug::LogWarning(kSkippedLog + std::to_string(entry->id) + " has no place");
        continue;
      }
      items.push_back(std::move(*entry));
    }
  StartCoroutine(render(std::move(items)));
}

// The list is taken by value because the coroutine resumes after ReadStore has returned; a
// reference to its local list would dangle by then.
engine::Routine TouristCenterStorePopup::render(std::vector<Entry> items) {
  co_await engine::NextFrame{};
  if (ShopContainer) ShopContainer->SetActive(true);
  if (ItemTemplate && ItemsContainer) {
    for (size_t i = 0; i < items.size() && i < Positions.size(); ++i) {
      TouristCenterStoreItem* item = TouristCenterStoreItem::Build(ItemsContainer->transform());
      engine::GameObject* tile = item->gameObject();
      tile->transform()->set_localScale(ItemTemplate->transform()->localScale());
      // The index picks the place, so the tiles follow the order of the reply: the first entry
      // goes to Positions[0], the upper left one in BuildScene's layout.
      tile->transform()->set_localPosition(Positions[i]);
      // The flag comes from the template and not from the reply; without an item component on the
      // template the tile keeps its default, false.
      if (auto* model = ItemTemplate->GetComponent<TouristCenterStoreItem>())
        item->Consumable = model->Consumable;
      item->SetData(items[i].id, items[i].imageUrl, item->Consumable, items[i].pivotX,
                    items[i].pivotY);
      // Switched on last, when place, flag and id are set, so that no tap reaches a half-filled
      // tile.
      tile->SetActive(true);
      ItemObjects[items[i].id] = tile;
    }
  }
  // Also reached with an empty list, so it tells that this step is over, not that there are tiles.
  rendered = true;
}

// Handles a purchase once. With item_bought "1" and item_id "42", the tile under key 42 is
// destroyed and leaves the map, then item_bought is set to "0" so that the next refresh does not
// take the same result for a new purchase. The flag is reset even if the id is missing or matches
// no tile.
void TouristCenterStorePopup::RefreshPopup() {
  const std::optional<Bundle> results = ParameterPassing::GetResultBundle();
  if (!results) return;
  const auto bought = results->find(kItemBoughtResult);
  if (bought == results->end() || bought->second != "1") return;
  if (const auto id = results->find(kItemIdResult); id != results->end()) {
    // Wrapped as Json so that ToLong can convert it; an id that does not convert leaves the tiles
    // as they are.
    const Json text = id->second;
    if (const std::optional<int64_t> itemId = JsonReader::ToLong(text))
      if (const auto tile = ItemObjects.find(*itemId); tile != ItemObjects.end()) {
        // The tile may be gone already; its map entry is erased either way.
        if (tile->second) engine::Destroy(tile->second.get());
        ItemObjects.erase(tile);
      }
  }
  ParameterPassing::PutResult(kItemBoughtResult, "0");
}

void TouristCenterStorePopup::Close() {
  // The stack does the closing only if it exists and this object carries a Popup; otherwise the
  // object is destroyed directly.
  if (PopupsManager* stack = PopupsManager::Existing(); stack && GetComponent<Popup>()) {
    stack->ClosePopup(gameObject());
    return;
  }
  engine::Destroy(gameObject());
}

void TouristCenterStorePopup::BuildScene() {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* shop = root->AddComponent<TouristCenterStorePopup>();
  engine::Transform* t = root->transform();
  scene::Button("Backdrop", t, {0, 0, 1}, {6, 6.5f})->AddComponent<engine::SpriteRenderer>();
  scene::Label("Title", t, {0, 2.7f, 0}, TrekvaleManager::GetTranslatedTerm(kTitleTerm));
  shop->Coins = scene::Label("Coins", t, {-1.5f, 2.2f, 0});
  shop->Tickets = scene::Label("Tickets", t, {1.5f, 2.2f, 0});
  GameObject* container = scene::Child("ShopContainer", t, {0, 0, 0}, false);
  shop->ShopContainer = container;
  shop->ItemsContainer = scene::Child("Items", container->transform());
  shop->Positions.assign(std::begin(kPlaces), std::end(kPlaces));
  // The model sits beside the Items container, not in it, and stays switched off: render takes its
  // scale and its Consumable flag, and it is not one of the goods.
  TouristCenterStoreItem* model = TouristCenterStoreItem::Build(container->transform());
  model->gameObject()->SetActive(false);
  shop->ItemTemplate = model->gameObject();
  GameObject* close = scene::Button("CloseButton", t, {2.6f, 2.9f, -0.2f}, {0.8f, 0.8f});
  close->AddComponent<engine::SpriteRenderer>();
  // The handler holds a reference that can be tested, not the bare pointer, so a click after the
  // popup is gone does nothing.
  engine::Ref<GameObject> self = root;
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (!self) return;
    if (PopupsManager* stack = PopupsManager::Existing()) stack->ClosePopup(self.get());
  });
}

}  // namespace game
