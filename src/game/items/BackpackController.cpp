/*
 * Runs a popup with two views that share one scroller: owned items in four tabs, and résumé jobs.
 * For items, Load posts the request, Apply reads the reply into the list, and render builds tiles
 * and measures how far each tab scrolls. For jobs, LoadResume, ReadResume and LayOutJobs take the
 * same path, but keep their tiles for the next ordering. Replies arrive in callbacks that hold a
 * Ref and test it, since the popup may be gone by then. While loadingJobs is set, view switches to
 * the résumé and reorderings are ignored; isClosing ends tile building early.
 */
#include "game/items/BackpackController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/WholeNumber.h"
#include "game/economy/BuyItemPopup.h"
#include "game/items/BackpackItem.h"
#include "game/items/BackpackJobItem.h"
#include "game/items/BackpackMenu.h"
#include "game/jobs/ResumePopup.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/Popup.h"
#include "game/ui/SetSortingOrder.h"

namespace game {
namespace {

constexpr const char* kDataKey = "data";
constexpr const char* kBackpackKey = "backpack";
constexpr const char* kItemsKey = "items";
constexpr const char* kOwnedKey = "owned_items_size";
constexpr const char* kSizeKey = "size";
constexpr const char* kImageUrlKey = "image_url";
constexpr const char* kNextItemKey = "next_item_id";

// Colour channels are written as 0 to 255 values and divided down to the 0 to 1 range.
constexpr engine::Color kActiveTint{255 / 255.0f, 242 / 255.0f, 218 / 255.0f, 1};
constexpr engine::Color kInactiveTint{179 / 255.0f, 170 / 255.0f, 156 / 255.0f, 1};
constexpr engine::Color kResumeOffTint{157 / 255.0f, 157 / 255.0f, 157 / 255.0f, 1};

constexpr BackpackSortingTypes kTabs[] = {
    BackpackSortingTypes::Souvenirs, BackpackSortingTypes::Consumables,
    BackpackSortingTypes::GiftShopItems, BackpackSortingTypes::WeatherItems};

// Kept in the World's state, so Instance answers for the current World; Start fills it in.
struct BackpackState {
  engine::Ref<BackpackController> instance;
};

// The member's text form as a whole number; 0 when missing or unreadable.
int64_t WholeText(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  const std::optional<std::string> text = v ? JsonReader::ToString(*v) : std::nullopt;
  return text ? ParseWhole<int64_t>(*text).value_or(0) : 0;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A tile made after the popup's draw order has spread takes it at once, so
// it draws and takes taps above the stack's overlay.
void TakePopupOrder(engine::GameObject* popup, engine::GameObject* tile) {
  const auto* order = popup->GetComponent<SetSortingOrder>();
  // A popup without an order has nothing to hand on, and a tile that already has one keeps it.
  if (!order || tile->GetComponent<SetSortingOrder>()) return;
  tile->AddComponent<SetSortingOrder>()->sortingOrder = order->sortingOrder;
}

// The same row of the résumé: one chain, or one single job.
bool SameRow(const ResumeChainJob& a, const ResumeChainJob& b) {
  if (a.IsChain != b.IsChain) return false;
  if (a.IsChain) return a.JobChainId == b.JobChainId;
  // Without a Job1 on both sides there is no id to compare, so the rows count as different.
  return a.Job1 && b.Job1 && a.Job1->JobId == b.Job1->JobId;
}

}  // namespace

BackpackController* BackpackController::Instance() {
  return engine::World::Current().State<BackpackState>().instance.get();
}

void BackpackController::Awake() {
  Handle(Popup::kRefreshPopup, &BackpackController::RefreshPopup);
  Handle(Popup::kClosing, &BackpackController::Closing);
}

void BackpackController::Start() {
  engine::World::Current().State<BackpackState>().instance = engine::Ref<BackpackController>(this);
  engine::PlayerPrefs::SetInt(kOpenedPref, 1);
  items.clear();
  if (auto* popup = GetComponent<Popup>()) {
    popup->AllowShow = true;
    popup->DisableClosing = true;
  }
  SetActive(Content, true);
  if (Menu)
    for (const engine::Ref<BackpackMenuTab>& tab : Menu->MenuTabs)
      if (tab && tab->SortingType == BackpackSortingTypes::Souvenirs)
        Menu->SetMenuButton(tab.get());
  engine::Ref<BackpackController> self(this);
  // Stays set until render has placed the tiles and shown the tab.
  loadingItems = true;
  Load([self] {
    if (self) self->StartCoroutine(self->render(BackpackSortingTypes::Souvenirs, true));
  });
  StartCoroutine(AllowClosingLater());
}

// Lifts the block that Start puts on closing: the tutorial appears after 1 second, and closing is
// allowed 0.25 seconds later.
engine::Routine BackpackController::AllowClosingLater() {
  co_await engine::WaitForSeconds(kTutorialSeconds);
  SetActive(Tutorial, true);
  co_await engine::WaitForSeconds(kAllowCloseSeconds);
  if (auto* popup = GetComponent<Popup>()) popup->DisableClosing = false;
}

void BackpackController::Load(std::function<void()> callback) {
  engine::Ref<BackpackController> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kBackpackScript, std::nullopt,
                         [self, callback = std::move(callback)](const std::optional<Json>& reply) {
                           // If the popup went away while the request ran, neither Apply nor the
                           // callback is run.
                           if (!self) return;
                           self->Apply(reply);
                           if (callback) callback();
                         });
}

void BackpackController::Apply(const std::optional<Json>& reply) {
  const Json* data = reply ? JsonReader::Object(*reply, kDataKey) : nullptr;
  const Json* bag = data && data->is_object() ? JsonReader::Object(*data, kBackpackKey) : nullptr;
  if (!bag || !bag->is_object()) {
    // None came with the request client's own popup; a reply without the
    // bag is told here. Either way no tile is drawn.
    if (reply) WwwManager::ReportUnusableReply(kBackpackScript, "no backpack in the reply");
    items.clear();
    return;
  }
  // With 7 items owned and a size of 20 the label reads "7/20"; a number that is missing or
  // unreadable shows as 0.
  if (CapacityText)
    CapacityText->text = std::to_string(WholeText(*bag, kOwnedKey)) + "/" +
                         std::to_string(WholeText(*bag, kSizeKey));
  // A player without a bag has no picture to show; the placeholders stay.
  if (const std::string imageUrl = JsonReader::String(*bag, kImageUrlKey); !imageUrl.empty()) {
    for (const engine::Ref<AsyncImageScript>& image : BackpackImages)
      if (image) image->LoadImage(imageUrl);
    if (BackpackViewButton) BackpackViewButton->SetImage(imageUrl);
    if (CityHUD* hud = CityHUD::Instance(); hud && hud->Backpack) {
      hud->Backpack->requestedIconUrl = imageUrl;
      hud->Backpack->LoadIconImage(imageUrl);
    }
  }

  // Whether the member is found, not what it holds, decides between arrow and tick and whether the
  // button takes taps.
  const Json* next = JsonReader::Find(*bag, kNextItemKey);
  if (next) nextBackPackId = WholeText(*bag, kNextItemKey);
  if (UpgradeBackpackButton)
    if (auto* tap = UpgradeBackpackButton->GetComponent<engine::Collider2D>())
      tap->set_enabled(next != nullptr);
  SetActive(UpgradeBackpackArrow, next != nullptr);
  SetActive(UpgradeBackpackTick, next == nullptr);

  items.clear();
  // The item list sits beside the bag in the data object, not inside it. Entries that cannot be
  // turned into an Item are skipped.
  if (const Json* list = JsonReader::Array(*data, kItemsKey); list && list->is_array()) {
    for (const Json& entry : *list)
      if (std::optional<Item> item = Item::FromBackpackEntry(entry)) items.push_back(*item);
  }
}

// Builds the tiles of all four tabs in one pass over the items, so a later tab switch only has to
// show another container. It adds tiles and removes none: a caller that draws again must clear the
// old ones first, as ReloadItems does.
engine::Routine BackpackController::render(BackpackSortingTypes itemType, bool withDelay) {
  if (withDelay) co_await engine::WaitForSeconds(kFirstRenderDelay);
  if (!BackpackItemTemplate) co_return;
  const engine::Vector3 origin = BackpackItemTemplate->transform()->localPosition();
  const engine::Vector3 scale = BackpackItemTemplate->transform()->localScale();
  // Both arrays are indexed by the numeric value of the sorting type, so the four tab values must
  // stay within 0 to 3. A type without a container is skipped before either array is touched.
  int placed[4] = {0, 0, 0, 0};
  engine::GameObject* last[4] = {nullptr, nullptr, nullptr, nullptr};
  for (const Item& item : items) {
    // Closing may have come during the delay above.
    if (isClosing) break;
    const int tab = static_cast<int>(item.SortingType);
    engine::GameObject* container = ContainerOf(item.SortingType);
    if (!container) continue;
    const int n = placed[tab]++;
    BackpackItem* tile = BackpackItem::BuildTemplate(container->transform());
    engine::GameObject* go = tile->gameObject();
    go->set_name("BackpackItem (" + std::to_string(item.Id) + ")");
    go->transform()->set_localScale(scale);
    // Four columns a row, rows downwards.
    const int column = n % kColumns;
    const int row = n / kColumns;
    go->transform()->set_localPosition({origin.x + static_cast<float>(column) * kColumnStep,
                                        origin.y - static_cast<float>(row) * kRowStep, origin.z});
    TakePopupOrder(gameObject(), go);
    go->SetActive(true);
    tile->item = item;
    tile->StartCoroutine(tile->SetItem(n));
    // Rows fill from the top, so the tile kept here at the end lies in the tab's lowest row.
    last[tab] = go;
  }
  if (isClosing) co_return;

  // How far a tab may be dragged: from the template down to its last row,
  // less the part of the list that shows at once.
  float visible = 0;
  if (Scroller)
    if (auto* area = Scroller->GetComponent<engine::BoxCollider2D>())
      visible = kVisibleShare * area->size.y * Scroller->transform()->lossyScale().y;
  const engine::Vector3 from = BackpackItemTemplate->transform()->position();
  for (BackpackSortingTypes type : kTabs) {
    const engine::GameObject* end = last[static_cast<int>(type)];
    const engine::Vector3 to = end ? end->transform()->position() : from;
    // Leaving x out makes the last tile's column irrelevant. If that tile lies 8.16 below the
    // template and 5.5 is visible, the limit is 2.66. A tab without tiles measures 0 and gets
    // minus the visible height.
    MaxScrollRef(type) = std::hypot(to.y - from.y, to.z - from.z) - visible;
  }

  for (BackpackSortingTypes type : kTabs)
    if (engine::GameObject* c = ContainerOf(type)) c->SetActive(type == itemType);
  if (Scroller) Scroller->set_enabled(true);
  // Has to follow the measuring loop, which has just written the limit read here.
  ShowLimit(MaxScrollOf(itemType));
  SetActive(Masker, true);
  loadingItems = false;
  co_await engine::NextFrame{};
}

void BackpackController::ShowLimit(float limit) {
  // The list's range is held in world heights from where it starts.
  if (Scroller) Scroller->MaxScroll = Scroller->OrigScroll + limit;
}

void BackpackController::ReloadItems() { ReloadItems(LastSortingType); }

void BackpackController::ReloadItems(BackpackSortingTypes itemType) {
  // Remembered so that a reload after a purchase comes back to this tab.
  LastSortingType = itemType;
  // The old tiles go before the request is sent, because render only adds. Tiles leaves out the
  // template, which render still needs for position and scale.
  for (BackpackSortingTypes type : kTabs)
    for (engine::GameObject* tile : Tiles(type)) engine::Destroy(tile);
  items.clear();
  loadingItems = true;
  engine::Ref<BackpackController> self(this);
  Load([self, itemType] {
    if (self) self->StartCoroutine(self->render(itemType, false));
  });
}

void BackpackController::SwitchBackpackItems(const std::string& type) {
  // Stays empty for an unknown name. An empty value equals no tab, so all four containers are then
  // hidden, while the remembered tab and the scroll limit keep their values.
  std::optional<BackpackSortingTypes> shown;
  if (type == kSouvenirsName) shown = BackpackSortingTypes::Souvenirs;
  if (type == kConsumablesName) shown = BackpackSortingTypes::Consumables;
  if (type == kGiftShopName) shown = BackpackSortingTypes::GiftShopItems;
  if (type == kWeatherName) shown = BackpackSortingTypes::WeatherItems;
  for (BackpackSortingTypes t : kTabs)
    if (engine::GameObject* c = ContainerOf(t)) c->SetActive(shown == t);
  if (shown) {
    LastSortingType = *shown;
    ShowLimit(MaxScrollOf(*shown));
  }
  if (Scroller) Scroller->AnimateTo(Scroller->OrigScroll, kScrollBackSeconds);
}

void BackpackController::EnableBackpack() {
  for (const auto& o : ResumeItems) SetActive(o, false);
  for (const auto& o : BackpackItems) SetActive(o, true);
  if (BackPackButtonSprite) BackPackButtonSprite->set_color(engine::Color::white());
  if (ResumeButtonSprite) ResumeButtonSprite->set_color(kResumeOffTint);
  // The scroller is shared with the résumé view, so the limit of the tab that is still active is
  // put back.
  for (BackpackSortingTypes type : kTabs)
    if (engine::GameObject* c = ContainerOf(type); c && c->activeSelf()) {
      ShowLimit(MaxScrollOf(type));
      break;
    }
}

void BackpackController::EnableResume() {
  // A tap during a load or layout changes nothing, not even the view.
  if (loadingJobs) return;
  for (const auto& o : BackpackItems) SetActive(o, false);
  for (const auto& o : ResumeItems) SetActive(o, true);
  SendListToStart();
  // LoadResume leaves an empty list behind when the reply is unusable, so opening the view again
  // repeats the request.
  if (!Jobs || Jobs->empty()) {
    RenderedJobs.clear();
    engine::Ref<BackpackController> self(this);
    LoadResume([self] {
      if (self) self->StartCoroutine(self->LayOutJobs(kByDiplomas));
    });
  }
  if (ResumeButtonSprite) ResumeButtonSprite->set_color(engine::Color::white());
  if (BackPackButtonSprite) BackPackButtonSprite->set_color(kResumeOffTint);
  if (Scroller) Scroller->MaxScroll = JobItemsMaxScroll;
}

void BackpackController::SendListToStart() {
  // A duration of 0, unlike the short glide used on a tab switch.
  if (Scroller) Scroller->AnimateTo(Scroller->OrigScroll, 0);
}

void BackpackController::LoadResume(std::function<void()> callback) {
  // Raised here and lowered at the end of LayOutJobs, so the callback must start that layout even
  // after an unusable reply; otherwise EnableResume and ReorderJobs go on being ignored.
  loadingJobs = true;
  // An empty list, not an unset one, so that a layout after an unusable reply finds no rows.
  Jobs.emplace();
  engine::Ref<BackpackController> self(this);
  WwwManager::DoPost(
      WwwManager::API_URL() + ResumePopup::kResumeScript, std::nullopt,
      [self, callback = std::move(callback)](const std::optional<std::string>& reply) {
        if (!self) return;
        if (self->gameObject()->activeInHierarchy()) self->ReadResume(reply);
        if (callback) callback();
      });
}

void BackpackController::ReadResume(const std::optional<std::string>& reply) {
  // None came with the request client's own popup; a reply without a
  // résumé is told here. Either way the view lays out no rows.
  if (!reply) return;
  const std::optional<Json> root = JsonReader::Parse(*reply);
  std::optional<ResumeData> data = root ? ResumeData::Read(*root) : std::nullopt;
  if (!data) {
    WwwManager::ReportUnusableReply(ResumePopup::kResumeScript, "no readable résumé");
    return;
  }
  // Only the rows are moved out; the two totals are still read from data below.
  Jobs = std::move(data->Rows);
  if (JobsCollectedText) {
    // A term such as "[0] of [1]" with 3 earned and 12 in total becomes "3 of 12". The first
    // occurrence of each mark is replaced, and a term without a mark is left as it is.
    std::string text = TrekvaleManager::GetTranslatedTerm(ResumePopup::kTotalTerm);
    for (const auto& [mark, value] : {std::pair<std::string_view, int>{"[1]", data->Total},
                                      std::pair<std::string_view, int>{"[0]", data->Earned}})
      if (const size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), std::to_string(value));
    JobsCollectedText->text = text;
  }
}

void BackpackController::ReorderJobs(int type) {
  if (loadingJobs) return;
  // Tiles are hidden, not destroyed; LayOutJobs finds them again by row and shows them at their
  // new place.
  for (const engine::Ref<BackpackJobItem>& tile : RenderedJobs)
    if (tile) tile->gameObject()->SetActive(false);
  SendListToStart();
  StartCoroutine(LayOutJobs(type));
}

// Puts the rows in the asked order and gives each a tile, reusing one made earlier where SameRow
// matches. It then measures the scroll limit and lowers loadingJobs, which lets the next request
// in.
engine::Routine BackpackController::LayOutJobs(int type) {
  loadingJobs = true;
  JobsOrder = type;
  // A local list of its own, so the order being laid out does not depend on Jobs staying unchanged
  // across the frame's wait below.
  const std::vector<ResumeChainJob> rows =
      OrderBackpackResume(Jobs.value_or(std::vector<ResumeChainJob>{}), type);
  engine::GameObject* last = nullptr;
  if (JobItemTemplate && JobItemsContainer) {
    const engine::Vector3 origin = JobItemTemplate->transform()->localPosition();
    bool paused = false;
    for (size_t n = 0; n < rows.size(); ++n) {
      // Closing may come during that wait; no further tile is made then, and the check after the
      // loop leaves the scroller alone.
      if (isClosing) break;
      const ResumeChainJob& row = rows[n];
      // The tile made before for this same row, or a new one.
      BackpackJobItem* tile = nullptr;
      // The search does not stop at a hit, so of several matching tiles the one made last is
      // taken.
      for (const engine::Ref<BackpackJobItem>& made : RenderedJobs)
        if (made && made->ChainJob && SameRow(*made->ChainJob, row)) tile = made.get();
      if (!tile) {
        tile = BackpackJobItem::BuildTemplate(JobItemsContainer->transform());
        tile->transform()->set_localScale(JobItemTemplate->transform()->localScale());
        TakePopupOrder(gameObject(), tile->gameObject());
        // Recorded so that the next ordering can reuse it.
        RenderedJobs.emplace_back(tile);
      }
      engine::GameObject* go = tile->gameObject();
      go->set_name("BackpackJobItem (" + std::to_string(n + 1) + ")");
      // Four columns a row, rows downwards.
      const size_t column = n % kColumns;
      const size_t line = n / kColumns;
      go->transform()->set_localPosition({origin.x + static_cast<float>(column) * kColumnStep,
                                          origin.y - static_cast<float>(line) * kRowStep,
                                          origin.z});
      tile->SetChainJob(row);
      go->SetActive(true);
      last = go;
      // True after the tile with n = 7, the eighth, which completes the second row of four.
      if (!paused && n + 1 == kJobTilesBeforePause) {
        // The first two rows are drawn before the rest is built.
        paused = true;
        co_await engine::NextFrame{};
      }
    }
  }
  if (isClosing) co_return;
  // The same measure as in render, taken from the job template: the drop to the last tile laid
  // out, less the visible height.
  float visible = 0;
  if (Scroller)
    if (auto* area = Scroller->GetComponent<engine::BoxCollider2D>())
      visible = kVisibleShare * area->size.y * Scroller->transform()->lossyScale().y;
  if (JobItemTemplate) {
    const engine::Vector3 from = JobItemTemplate->transform()->position();
    const engine::Vector3 to = last ? last->transform()->position() : from;
    JobItemsMaxScroll = std::hypot(to.y - from.y, to.z - from.z) - visible;
  }
  SetActive(JobItemsContainer, true);
  if (Scroller) {
    Scroller->set_enabled(true);
    ShowLimit(JobItemsMaxScroll);
  }
  loadingJobs = false;
}

// RenderedJobs is in the order the tiles were made, which differs from the layout after a
// reordering, so the order is read back from the positions. Hidden tiles are left out.
std::vector<BackpackJobItem*> BackpackController::JobTiles() const {
  std::vector<BackpackJobItem*> out;
  for (const engine::Ref<BackpackJobItem>& tile : RenderedJobs)
    if (tile && tile->gameObject()->activeSelf()) out.push_back(tile.get());
  // Rows downwards, each from the left.
  std::stable_sort(out.begin(), out.end(), [](BackpackJobItem* a, BackpackJobItem* b) {
    const engine::Vector3 pa = a->transform()->localPosition();
    const engine::Vector3 pb = b->transform()->localPosition();
    // Heights up to half a row step (1.36) apart count as the same row, which absorbs small float
    // differences; neighbouring rows are 2.72 apart. The greater y is the upper row.
    if (std::abs(pa.y - pb.y) > kRowStep / 2) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return out;
}

void BackpackController::UpgradeBackpack() {
  // The id starts at 0 and an unreadable one is read as 0, so in both cases no offer opens.
  if (nextBackPackId > 0)
    BuyItemPopup::ShowBuyItemPopup(nextBackPackId, /*consumable=*/false, /*isBackpack=*/true);
}

void BackpackController::SetButtonActive(engine::SpriteRenderer* s) {
  if (s) s->set_color(kActiveTint);
}

void BackpackController::SetButtonInactive(engine::SpriteRenderer* s) {
  if (s) s->set_color(kInactiveTint);
}

void BackpackController::EnableButtonExclamationMark() {
  if (BackpackViewButton && BackpackViewButton->ExclamationMark &&
      !BackpackViewButton->ExclamationMark->activeSelf())
    BackpackViewButton->ExclamationMark->SetActive(true);
}

void BackpackController::RefreshPopup() {
  engine::Debug::Log(kRefreshLog);
  const std::optional<Bundle> results = ParameterPassing::GetResultBundle();
  // Reloads when the bundle reports a bought item as exactly "1"; with no bundle or another value
  // the tiles stay as they are.
  if (results)
    if (const auto it = results->find(kItemBoughtResult); it != results->end() && it->second == "1")
      ReloadItems(LastSortingType);
}

void BackpackController::Closing() {
  // Checked by render and LayOutJobs, which stop adding tiles and return without touching the
  // scroller.
  isClosing = true;
  if (Scroller && Scroller->springJoint) {
    // Switched off first, so the scroller is not left enabled once its joint is destroyed.
    Scroller->set_enabled(false);
    engine::Destroy(Scroller->springJoint.get());
  }
}

// May return null, for a container that was not set as well as for a value outside the four tabs,
// so callers test the result before use.
engine::GameObject* BackpackController::ContainerOf(BackpackSortingTypes type) const {
  switch (type) {
    case BackpackSortingTypes::Souvenirs:
      return SouvenirItemsContainer.get();
    case BackpackSortingTypes::Consumables:
      return ConsumablesItemsContainer.get();
    case BackpackSortingTypes::GiftShopItems:
      return GiftShopItemsContainer.get();
    case BackpackSortingTypes::WeatherItems:
      return WeatherItemsContainer.get();
  }
  return nullptr;
}

// The writable twin of MaxScrollOf: both must map a type to the same field, or render would store
// a limit that is never read back. Values outside the named cases fall through to the souvenirs
// field, so there is always something to refer to.
float& BackpackController::MaxScrollRef(BackpackSortingTypes type) {
  switch (type) {
    case BackpackSortingTypes::Consumables:
      return ConsumableItemsMaxScroll;
    case BackpackSortingTypes::GiftShopItems:
      return GiftShopItemsMaxScroll;
    case BackpackSortingTypes::WeatherItems:
      return WeatherItemsMaxScroll;
    case BackpackSortingTypes::Souvenirs:
      break;
  }
  return SouvenirItemsMaxScroll;
}

float BackpackController::MaxScrollOf(BackpackSortingTypes type) const {
  switch (type) {
    case BackpackSortingTypes::Consumables:
      return ConsumableItemsMaxScroll;
    case BackpackSortingTypes::GiftShopItems:
      return GiftShopItemsMaxScroll;
    case BackpackSortingTypes::WeatherItems:
      return WeatherItemsMaxScroll;
    case BackpackSortingTypes::Souvenirs:
      break;
  }
  return SouvenirItemsMaxScroll;
}

// Collects the children into a list of its own, so the caller can destroy tiles while walking it.
// Without a container the list is empty.
std::vector<engine::GameObject*> BackpackController::Tiles(BackpackSortingTypes type) const {
  std::vector<engine::GameObject*> tiles;
  engine::GameObject* container = ContainerOf(type);
  if (!container) return tiles;
  for (engine::Transform* child : container->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    // The template may be a child of the same container and does not count as a tile.
    if (go != BackpackItemTemplate.get()) tiles.push_back(go);
  }
  return tiles;
}

}  // namespace game
