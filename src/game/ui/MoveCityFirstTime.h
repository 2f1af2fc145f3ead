#pragma once
// The city's first-visit camera move. Taps are ignored while it runs; the
// city sets neither flag nor moves the object, so its first frame clears
// them and taps are never blocked by it.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class MoveCityFirstTime : public engine::Behaviour {
 public:
  // Set when the player arrives in a new city.
  static bool& ShouldMove();
  static bool& IsMoving();

  engine::Ref<engine::GameObject> ObjectToMove;

  void Start() override;
};

}  // namespace game
