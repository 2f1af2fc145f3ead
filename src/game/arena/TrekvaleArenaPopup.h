#pragma once
// The arena scene's popup. So far only the flag the loading cover waits for
// before it lifts over the arena.
#include "engine/Behaviour.h"

namespace game {

class TrekvaleArenaPopup : public engine::Behaviour {
 public:
  // The popup can be shown.
  static bool& readyToShow();
};

}  // namespace game
