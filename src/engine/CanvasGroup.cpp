/*
 * Folds the settings of the enabled groups on an object and its ancestors into one value, through
 * a shared walk up the transforms.
 */
#include "engine/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {
namespace {
template <class Fn>
void ForEachGroup(const GameObject* obj, Fn fn) {
  // A null object visits nothing, so the queries return 1 or true. Two nested groups of alpha 0.5
  // give 0.25.
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->enabled()) fn(*g);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
  float a = 1;
  ForEachGroup(obj, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject* obj) {
  bool on = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject* obj) {
  bool on = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace engine
