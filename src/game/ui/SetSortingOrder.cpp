/*
 * Spreads a sorting order down the hierarchy by adding the same component to children: one class
 * hands on an equal order, the other adds one per level.
 */
#include "game/ui/SetSortingOrder.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace game {

void SetSortingOrder::UpdateSortingOrder() {
  // The order is only ever raised: with 5 set here, a renderer at 3 becomes 5 and one at 8 stays.
  if (auto* r = GetComponent<engine::Renderer>())
    r->sortingOrder = std::max(sortingOrder, r->sortingOrder);
  // Copy first: adding components to children must not disturb the walk.
  std::vector<engine::Transform*> children = transform()->children();
  spreadTo_ = children.size();
  for (engine::Transform* child : children) {
    engine::GameObject* go = child->gameObject();
    bool ignored =
        std::any_of(IgnoreList.begin(), IgnoreList.end(),
                    [go](const engine::Ref<engine::GameObject>& r) { return r.get() == go; });
    // A child with its own component keeps its settings, and a repeated call adds no second one.
    if (ignored || go->GetComponent<SetSortingOrder>()) continue;
    auto* added = go->AddComponent<SetSortingOrder>();
    added->sortingOrder = sortingOrder;
    added->IgnoreList = IgnoreList;
  }
}

void SetSortingOrderIncreasing::Start() {
  if (auto* r = GetComponent<engine::Renderer>())
    if (!(skipThoseAlreadySet && r->sortingOrder != 0)) r->sortingOrder = sortingOrder;
  std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) {
    auto* added = child->gameObject()->AddComponent<SetSortingOrderIncreasing>();
    // Starting at 5, children get 6 and grandchildren 7, even below a skipped renderer.
    added->sortingOrder = sortingOrder + 1;
    added->skipThoseAlreadySet = skipThoseAlreadySet;
  }
}

}  // namespace game
