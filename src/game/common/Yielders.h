#pragma once
// Shared wait objects: one per distinct interval for the whole run, so
// routines that wait in loops allocate nothing per step.
#include "engine/Routine.h"

namespace game {

class Yielders {
 public:
  // A wait of that many game seconds, the same object for the same value.
  static const engine::WaitForSeconds& Get(float seconds);
};

}  // namespace game
