/*
 * Searches the active pins under the city's pin container and stops at the first match, so
 * `wanted` is not asked about later places; without a container it gives null.
 */
#include "FindPlace.h"

#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"

namespace trekvale {

engine::GameObject* FindPlace(const std::function<bool(game::PinPointScript&)>& wanted) {
  engine::GameObject* places = engine::GameObject::Find(game::PinPointManager::kContainerName);
  if (!places) return nullptr;
  for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(false))
    if (wanted(*place)) return place->gameObject();
  return nullptr;
}

}  // namespace trekvale
