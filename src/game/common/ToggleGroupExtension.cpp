/*
 * Takes the front of the group's active list; a null group also gives null.
 */
#include "game/common/ToggleGroupExtension.h"

namespace game {

engine::Toggle* ToggleGroupExtension::GetActive(const engine::ToggleGroup* aGroup) {
  if (!aGroup) return nullptr;
  const auto on = aGroup->ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

}  // namespace game
