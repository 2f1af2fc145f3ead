/*
 * Matches an item's kind to a container by object name and fills the container's slots in child
 * order.
 */
#include "game/minigames/action/storesorter/StoreSorterContainer.h"

#include <algorithm>

namespace game {

const char* StoreSorterContainer::NameFor(ItemType type) {
  switch (type) {
    case ItemType::Sallad:
      return kSalladName;
    case ItemType::Candy:
      return kCandyName;
    case ItemType::Meat:
      return kMeatName;
    case ItemType::Bread:
      return kBreadName;
    case ItemType::Other:
      break;
  }
  return nullptr;
}

bool StoreSorterContainer::Takes(ItemType type) const {
  const char* name = NameFor(type);
  // Other yields null, and testing that first makes it a wrong drop at every container.
  return name && gameObject()->name() == name;
}

void StoreSorterContainer::Awake() {
  if (!collectedItems) collectedItems = transform()->Find(kCollectedItemsName);
}

void StoreSorterContainer::ActivateCollectedItem(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!collectedItems || collectedItems->childCount() == 0) return;
  const int slots = collectedItems->childCount();
  // With six slots i runs from 0 to 5 and stays there, so a seventh item replaces the sixth's
  // picture. The clamp here also covers an i set from outside, as the field is public.
  engine::GameObject* slot = collectedItems->GetChild(std::clamp(i, 0, slots - 1))->gameObject();
  if (auto* r = slot->GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
  slot->SetActive(true);
  i = std::clamp(i + 1, 0, slots - 1);
}

}  // namespace game
