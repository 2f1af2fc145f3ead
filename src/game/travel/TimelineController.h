#pragma once
// The city timeline popup's controller. So far only the draw order the
// loading cover hands it before opening the popup.
#include "engine/Behaviour.h"

namespace game {

class TimelineController : public engine::Behaviour {
 public:
  static int& SortOrder();
};

}  // namespace game
