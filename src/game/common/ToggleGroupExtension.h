#pragma once
// The switch that is on in a group.
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"

namespace game {

class ToggleGroupExtension {
 public:
  // The first switched-on toggle of the group, or null.
  static engine::Toggle* GetActive(const engine::ToggleGroup* aGroup);
};

}  // namespace game
