/*
 * Fills and maintains a scrolling strip whose entries offer their item to the store when tapped.
 * AddItem places each new entry at currentX and moves that on by diffY, so EnableScroll has to
 * follow to refresh the scroll range. RemoveItem marks an entry as removing before it shrinks,
 * which keeps it out of Entries while LayOutAgain counts positions from zero.
 */
#include "game/items/SouvenirStoreMyItems.h"

#include <utility>

#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/items/SouvenirStore3dItem.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/ListScrollScript.h"

namespace game {

// ---- an entry ------------------------------------------------------------------

void SouvenirStoreMyItem::Awake() { Handle(messages::kClicked, &SouvenirStoreMyItem::Clicked); }

bool SouvenirStoreMyItem::InView() const {
  const float x = transform()->position().x;
  return x > -kViewHalfWidth && x < kViewHalfWidth;
}

void SouvenirStoreMyItem::LoadNow() {
  // Set before the loading starts, so Update asks for the picture once and does not repeat it each
  // frame.
  imageLoaded = true;
  if (!StoreItem) return;
  if (ImageLoader) ImageLoader->LoadImage(StoreItem->ImageUrl);
  if (Store3dItem) Store3dItem->Load(StoreItem);
}

void SouvenirStoreMyItem::Load(std::shared_ptr<const SouvenirStoreItem> storeItem, bool first) {
  StoreItem = std::move(storeItem);
  if (NameText && StoreItem) NameText->text = StoreItem->Name;
  // Entries of the first fill wait until they are in view; one added later loads at once, wherever
  // it is.
  if (!first || InView()) LoadNow();
}

void SouvenirStoreMyItem::Update() {
  if (!imageLoaded && StoreItem && InView()) LoadNow();
}

void SouvenirStoreMyItem::Clicked() {
  if (!Store || !StoreItem || removing || Store->IsItemSelected()) return;
  if (!imageLoaded && InView()) LoadNow();
  Store->ShowBackpackItem(StoreItem);
}

// ---- the strip -----------------------------------------------------------------

SouvenirStoreMyItem* SouvenirStoreMyItemsContainer::AddItem(
    std::shared_ptr<const SouvenirStoreItem> storeItem, bool first) {
  if (!ItemTemplate) return nullptr;
  engine::Transform* model = ItemTemplate->transform();
  engine::GameObject* copy =
      engine::Instantiate(engine::Resources::Load(kEntryTemplate), model->parent());
  if (!copy) return nullptr;
  copy->set_name(kEntryName);
  engine::Transform* t = copy->transform();
  t->set_localScale({1, 1, 1});
  t->set_localPosition({currentX, model->localPosition().y, model->localPosition().z});
  copy->SetActive(true);
  auto* entry = copy->GetComponent<SouvenirStoreMyItem>();
  if (entry) {
    entry->Store = Store;
    entry->Load(std::move(storeItem), first);
  }
  currentX += diffY;
  return entry;
}

void SouvenirStoreMyItemsContainer::EnableScroll() {
  if (!ItemsContainer) return;
  // After three entries at 1.7 apart currentX is 5.1, so the last one stands at 3.4 and the limit
  // is -3.4 at scale 1.
  ItemsContainer->MaxScroll = -((currentX - diffY) * ItemsContainer->transform()->lossyScale().x);
  ItemsContainer->set_enabled(true);
}

std::vector<SouvenirStoreMyItem*> SouvenirStoreMyItemsContainer::Entries() const {
  std::vector<SouvenirStoreMyItem*> out;
  if (!ItemTemplate || !ItemTemplate->transform()->parent()) return out;
  for (engine::Transform* child : ItemTemplate->transform()->parent()->children()) {
    // The hidden template is a child of the same parent and must not count as an entry.
    if (!child || child == ItemTemplate->transform() || !child->gameObject()->alive()) continue;
    auto* entry = child->gameObject()->GetComponent<SouvenirStoreMyItem>();
    if (entry && !entry->removing) out.push_back(entry);
  }
  return out;
}

void SouvenirStoreMyItemsContainer::RemoveItem(const SouvenirStoreItem* storeItem) {
  for (SouvenirStoreMyItem* entry : Entries()) {
    if (entry->StoreItem.get() != storeItem) continue;
    entry->removing = true;
    engine::Ref<engine::GameObject> gone(entry->gameObject());
    engine::Tweens::Scale(entry->transform(), engine::Vector3(0), kShrinkSeconds)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([gone] {
          if (gone) engine::Destroy(gone.get());
        });
    // The delay of 0.3 seconds outlasts the shrinking of 0.25, so the gap closes after the entry
    // has gone.
    StartCoroutine(LayOutAgain(kLayoutDelay));
    return;
  }
  StartCoroutine(LayOutAgain(0));
}

engine::Routine SouvenirStoreMyItemsContainer::LayOutAgain(float delay) {
  if (delay > 0) co_await Yielders::Get(delay);
  currentX = 0;
  for (SouvenirStoreMyItem* entry : Entries()) {
    engine::Transform* t = entry->transform();
    const engine::Vector3 at = t->localPosition();
    // Entries already in place get no tween; those behind the gap slide forward.
    if (at.x != currentX)
      engine::Tweens::MoveLocal(t, {currentX, at.y, at.z}, kLayoutSeconds)
          .SetEase(engine::Ease::InOutSine);
    currentX += diffY;
  }
  EnableScroll();
}

}  // namespace game
