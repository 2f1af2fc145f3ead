/*
 * Runs a picker wheel from opening to reported choice. Both Show...Select methods store the
 * caller's callbacks and hand a list to Show, which builds the entries and starts a chain of
 * delayed steps: Preselect measures the entries and finds the current one, then EnableScroll lets
 * the list move. From then on Update watches for the end of a drag and has the nearest entry
 * snapped to the bar. Close reports SelectedItem and stops pending steps, and Closed clears the
 * wheel after a delay.
 */
#include "game/passport/PassportSelectPopup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Transform.h"
#include "game/common/DateTime.h"
#include "game/common/Messages.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/ListScrollScript.h"

namespace game {
namespace {

using engine::GameObject;

constexpr const char* kCloseTerm = "Passport/PASSPORT_SELECT_CLOSE";

// One entry of the wheel, hidden like the layout's template.
GameObject* BuildEntry(engine::Transform* parent, PassportSelectPopup* popup) {
  GameObject* go = scene::Child("SelectListItem", parent, {0, 0, -0.1f}, false);
  auto* item = go->AddComponent<PassportSelectItem>();
  item->SelectPopup = popup;
  // Copied from the popup at this moment, so the popup's bar must be set before an entry is built.
  item->SelectedOverlay = popup->SelectItemOverlay;
  item->Text = scene::Label("Text", go->transform(), {0, 0, -0.01f});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->size = {3, 1};
  // Near the bar a tap would only move the list onto the entry it shows.
  box->set_enabled(false);
  return go;
}

}  // namespace

// Falls in a straight line and then stays flat. With minScale 0.7, distance 0 gives 1, 0.65 gives
// 0.85, and 1.3 or more gives 0.7.
float PassportSelectItem::ScaleAt(float distance, float minScale) {
  return 1 + (minScale - 1) * std::min(distance / kShrinkDistance, 1.0f);
}

void PassportSelectItem::Awake() { Handle(messages::kClicked, &PassportSelectItem::Clicked); }

void PassportSelectItem::Update() {
  if (!SelectedOverlay) return;
  // Only the height counts, measured in world space because the bar is not a child of the list.
  const float d = std::abs(SelectedOverlay->transform()->position().y - transform()->position().y);
  const float s = ScaleAt(d, minScale);
  transform()->set_localScale({s, s, 1});
  // Init sets bc2d, so an entry takes no taps until Preselect has run.
  if (d > kTapDistance && bc2d && !bc2d->enabled()) bc2d->set_enabled(true);
}

void PassportSelectItem::Init() {
  bc2d = GetComponent<engine::BoxCollider2D>();
  // The list's place that brings this entry onto the bar; minus its own
  // height while the list and the bar rest at the origin.
  const engine::Transform* list = transform()->parent();
  const float listY = list ? list->position().y : 0;
  const float barY = SelectedOverlay ? SelectedOverlay->transform()->position().y : 0;
  // The list's own height cancels out, so the result does not depend on how far it is scrolled.
  // With the bar at 0 and an entry 2.5 below the list's origin, a list at 0 gives 0 + 0 + 2.5 and
  // a list at 1 gives 1 + 0 + 1.5, both 2.5.
  WorldYOffset = listY + barY - transform()->position().y;
}

void PassportSelectItem::SetItem(int64_t itemId, const std::string& itemName) {
  ItemId = itemId;
  ItemName = itemName;
  if (Text) Text->text = itemName;
}

// The choice changes at once, before the list has moved, so closing during the move already
// reports the tapped entry.
void PassportSelectItem::Clicked() {
  if (!SelectPopup) return;
  SelectPopup->SelectedItem = this;
  if (SelectPopup->Scroller) SelectPopup->Scroller->AnimateTo(WorldYOffset, 0.2f);
}

// The static belongs to no single popup, so another popup object finds the list too. Callers fill
// it through the returned reference.
std::optional<PassportSelectPopup::Entries>& PassportSelectPopup::nationalities() {
  static std::optional<Entries> cache;
  return cache;
}

// Bad entries are skipped one by one instead of failing the whole list. Entries with the ids 5,
// "7" and 5 give a single pair: the text id is no integer and the second 5 is a repeat.
std::optional<PassportSelectPopup::Entries> PassportSelectPopup::ReadNationalities(
    const std::optional<Json>& reply) {
  const Json* data = reply && reply->is_object() ? JsonReader::Find(*reply, "data") : nullptr;
  if (!data || !data->is_array()) return std::nullopt;
  Entries entries;
  std::set<int64_t> seen;
  for (const Json& entry : *data) {
    const Json* id = entry.is_object() ? JsonReader::Find(entry, "id") : nullptr;
    if (!id || !id->is_number_integer()) continue;
    const int64_t value = id->get<int64_t>();
    if (!seen.insert(value).second) continue;
    entries.emplace_back(value, JsonReader::String(entry, "local_name"));
  }
  // Nothing to pick is no list to keep.
  if (entries.empty()) return std::nullopt;
  return entries;
}

// Both ends are included, and the year serves as id and as text. A clock in 1902 gives 1900, 1901
// and 1902; one set before 1900 gives an empty list.
PassportSelectPopup::Entries PassportSelectPopup::Years() {
  Entries years;
  const int64_t last = DateTime::Now().Year();
  for (int64_t year = kFirstYear; year <= last; ++year)
    years.emplace_back(year, std::to_string(year));
  return years;
}

void PassportSelectPopup::ShowNationalitiesSelect(SelectedCallback selected, int64_t selectedId,
                                                  std::function<void()> nothing) {
  callback = std::move(selected);
  nothingChosen = std::move(nothing);
  if (nationalities()) {
    Show(*nationalities(), selectedId);
    return;
  }
  // A call made while the request is out only replaces the stored callbacks; the reply on its way
  // will use them.
  if (fetching) return;
  fetching = true;
  engine::Ref<PassportSelectPopup> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kNationalitiesScript, std::nullopt,
                         [self, selectedId](const std::optional<Json>& reply) {
                           // The popup can be destroyed before the reply comes, so the lambda
                           // holds a Ref and tests it before touching any member.
                           if (!self) return;
                           // Cleared before the reply is judged, so a failed fetch does not block
                           // the next opening.
                           self->fetching = false;
                           auto list = ReadNationalities(reply);
                           if (!list) {
                             engine::Debug::LogWarning(std::string(kNoListLog) +
                                                       kNationalitiesScript +
                                                       " gave no usable list");
                             // Only a reply that arrived is reported as unusable; a missing one
                             // ends with the log line.
                             if (reply)
                               WwwManager::ReportUnusableReply(kNationalitiesScript, "no list");
                             // Taken out of the member and called last, so nothing may open the
                             // picker again without this code overwriting what the new opening
                             // stored.
                             auto nothing = std::move(self->nothingChosen);
                             self->callback = nullptr;
                             if (nothing) nothing();
                             return;
                           }
                           nationalities() = std::move(list);
                           self->Show(*nationalities(), selectedId);
                         });
}

void PassportSelectPopup::ShowYearSelect(SelectedCallback selected, int64_t selectedId,
                                         std::function<void()> nothing) {
  callback = std::move(selected);
  nothingChosen = std::move(nothing);
  Show(Years(), selectedId);
}

void PassportSelectPopup::SetCloseFlag(bool closing) {
  if (auto* animator = GetComponent<engine::Animator>())
    animator->SetBool(kCloseParameter, closing);
}

void PassportSelectPopup::Show(const Entries& items, int64_t selectedId) {
  // Stops all pending steps, above all a Closed left over from a closing in progress, which would
  // destroy the new entries and hide the popup again.
  CancelInvoke();
  // What an earlier opening left is not this one's.
  for (const auto& old : SelectListItems)
    if (old) engine::Destroy(old.get());
  SelectListItems.clear();
  SelectedItem = nullptr;
  SetCloseFlag(false);
  // Undoes the last scroll, so that the first entry starts at the list's resting place.
  if (Scroller) Scroller->transform()->set_localPosition({0, 0, 0});
  // Without a template the entries hang directly under the popup.
  engine::Transform* parent =
      SelectListItemTemplate ? SelectListItemTemplate->transform()->parent() : transform();
  for (size_t i = 0; i < items.size(); ++i) {
    GameObject* go = BuildEntry(parent, this);
    go->transform()->set_localScale({1, 1, 1});
    // The entries run downwards from the list's origin: y = 0, -1.25, -2.5 and so on.
    go->transform()->set_localPosition({0, -kEntrySpacing * static_cast<float>(i), -0.1f});
    go->SetActive(true);
    if (auto* item = go->GetComponent<PassportSelectItem>())
      item->SetItem(items[i].first, items[i].second);
    SelectListItems.emplace_back(go);
  }
  gameObject()->SetActive(true);
  // Until this runs SelectedItem stays null, and a Close in that time counts as nothing chosen.
  Invoke(
      "Preselect", [this, selectedId] { Preselect(selectedId); }, kPreselectDelay);
}

void PassportSelectPopup::Preselect(int64_t selectedId) {
  if (SelectListItems.empty()) return;
  for (const auto& go : SelectListItems) {
    auto* item = go ? go->GetComponent<PassportSelectItem>() : nullptr;
    if (!item) continue;
    // The first usable entry is the fallback: it stays selected when no entry has the id looked
    // for below.
    if (!SelectedItem) SelectedItem = item;
    item->Init();
  }
  for (const auto& go : SelectListItems)
    if (auto* item = go ? go->GetComponent<PassportSelectItem>() : nullptr;
        item && item->ItemId == selectedId)
      SelectedItem = item;
  Invoke(
      "EnableScroll", [this] { EnableScroll(); }, kScrollDelay);
}

// Runs after Preselect because it needs the offsets from Init. The last entry's offset becomes the
// scroll limit: ten entries with the bar at the list's origin give 9 * 1.25 = 11.25.
void PassportSelectPopup::EnableScroll() {
  if (!Scroller || !SelectedItem) return;
  Scroller->set_enabled(true);
  if (auto* last = SelectListItems.back()
                       ? SelectListItems.back()->GetComponent<PassportSelectItem>()
                       : nullptr)
    Scroller->MaxScroll = last->WorldYOffset;
  Scroller->AnimateTo(SelectedItem->WorldYOffset, kSnapSeconds);
}

GameObject* PassportSelectPopup::getClosestItem() const {
  if (!SelectItemOverlay) return nullptr;
  const engine::Vector3 bar = SelectItemOverlay->transform()->position();
  GameObject* closest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& go : SelectListItems) {
    if (!go) continue;
    const engine::Vector3 at = go->transform()->position();
    // Depth is left out, since the bar and the entries lie at different z.
    const float d = std::hypot(at.x - bar.x, at.y - bar.y);
    // The strict comparison keeps the earlier entry when two are equally near.
    if (d < best) {
      best = d;
      closest = go.get();
    }
  }
  return closest;
}

void PassportSelectPopup::ScaleEntries() {
  for (const auto& go : SelectListItems)
    if (auto* item = go ? go->GetComponent<PassportSelectItem>() : nullptr) item->Update();
}

// Does nothing until EnableScroll has switched the scroller on. mouseWasDown remembers the press,
// so the frame after a release is noticed once and starts the snap timer; pressing again within
// that half second cancels it.
void PassportSelectPopup::Update() {
  if (!Scroller || !Scroller->enabled()) return;
  if (Scroller->mouseDown) {
    mouseWasDown = true;
    CancelInvoke("SnapToClosest");
  } else if (mouseWasDown) {
    mouseWasDown = false;
    Invoke(
        "SnapToClosest", [this] { SnapToClosest(); }, kSnapDelay);
  }
}

// A drag changes the choice here, not while the list is moving.
void PassportSelectPopup::SnapToClosest() {
  GameObject* closest = getClosestItem();
  auto* item = closest ? closest->GetComponent<PassportSelectItem>() : nullptr;
  if (!item) return;
  SelectedItem = item;
  if (Scroller) Scroller->AnimateTo(item->WorldYOffset, kSnapSeconds);
}

void PassportSelectPopup::Close() {
  // The choice is this opening's: before its pre-selection there is none.
  if (SelectedItem) {
    // The callback is moved out before it is called and cleared below, so a second Close before
    // Closed has run reports nothing more.
    if (auto chosen = std::move(callback)) chosen(SelectedItem->ItemId, SelectedItem->ItemName);
  } else if (auto nothing = std::move(nothingChosen)) {
    nothing();
  }
  callback = nullptr;
  nothingChosen = nullptr;
  CancelInvoke("Preselect");
  // Left pending, this step would switch the scroller on again in a wheel that is closing.
  CancelInvoke("EnableScroll");
  CancelInvoke("SnapToClosest");
  if (Scroller) Scroller->Reset();
  mouseWasDown = false;
  SetCloseFlag(true);
  // The entries stay for this delay, so they are still there while the closing flag is set.
  Invoke(
      "Closed", [this] { Closed(); }, kCloseDelay);
}

// Drops the entries together with SelectedItem, which points at one of them, and leaves list and
// flag as the next opening expects them.
void PassportSelectPopup::Closed() {
  for (const auto& go : SelectListItems)
    if (go) engine::Destroy(go.get());
  SelectListItems.clear();
  SelectedItem = nullptr;
  gameObject()->SetActive(false);
  if (Scroller) Scroller->transform()->set_localPosition({0, 0, 0});
  SetCloseFlag(false);
}

void PassportSelectPopupCloseButton::Awake() {
  Handle(messages::kClicked, &PassportSelectPopupCloseButton::Clicked);
}

void PassportSelectPopupCloseButton::Clicked() {
  if (SelectPopup) SelectPopup->Close();
}

PassportSelectPopup* BuildPassportSelectPopup(GameObject* popup) {
  auto* select = popup->AddComponent<PassportSelectPopup>();
  engine::Transform* t = popup->transform();
  // Catches the taps meant for the page under the wheel.
  scene::Child("Backdrop", t, {0, 0, 0.2f})->AddComponent<engine::BoxCollider2D>()->size = {9, 11};
  GameObject* bar = scene::Child("SelectItemOverlay", t, {0, 0, -0.3f});
  scene::Sprite(bar, "PassportSelectBar");
  select->SelectItemOverlay = bar;
  GameObject* list = scene::Child("List", t, {0, 0, 0});
  list->AddComponent<engine::BoxCollider2D>()->size = {4, 6};
  auto* scroller = list->AddComponent<ListScrollScript>();
  scroller->scrollY = true;
  // Stays off until EnableScroll has set the scroll limit.
  scroller->set_enabled(false);
  select->Scroller = scroller;
  // As the template is a child of the list, Show puts the entries there too, and they move with
  // the scroller.
  select->SelectListItemTemplate = BuildEntry(list->transform(), select);
  select->SelectListItemTemplate->set_name("SelectListItemTemplate");
  GameObject* close = scene::Button("CloseButton", t, {2.5f, 3.5f, -0.4f}, {0.8f, 0.8f});
  scene::Label("Text", close->transform(), {0, 0, -0.01f},
               TrekvaleManager::GetTranslatedTerm(kCloseTerm));
  close->AddComponent<PassportSelectPopupCloseButton>()->SelectPopup = select;
  return select;
}

}  // namespace game
