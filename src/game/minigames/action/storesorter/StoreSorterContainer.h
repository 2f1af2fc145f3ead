#pragma once
// One of the store sorter's containers. Its object's name says which kind
// it takes; its child "CollectedItems" holds the slots that show what was
// sorted into it.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/minigames/action/storesorter/StoreSorterItem.h"

namespace game {

class StoreSorterContainer : public engine::Behaviour {
 public:
  static constexpr const char* kCollectedItemsName = "CollectedItems";
  static constexpr const char* kSalladName = "SalladContainer";
  static constexpr const char* kCandyName = "CandyContainer";
  static constexpr const char* kMeatName = "MeatContainer";
  static constexpr const char* kBreadName = "BreadContainer";

  // The name of the container that takes that kind; null for Other, which
  // belongs in none.
  static const char* NameFor(ItemType type);

  engine::Ref<engine::Transform> collectedItems;
  int i = 0;

  // Shows the sprite in the next slot; once the slots are full the last
  // one shows the latest item.
  void ActivateCollectedItem(const std::shared_ptr<engine::Sprite>& sprite);
  bool Takes(ItemType type) const;

  void Awake() override;
};

}  // namespace game
