#pragma once
// A window of the building: its collider is where the water hits, and it
// passes fire starts and water on to its fire.
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace game {

class FirefighterFireScript;

class FirefighterWindow : public engine::Behaviour {
 public:
  engine::Ref<FirefighterFireScript> Fire;

  void StartFire();
  void ReduceFire();
};

}  // namespace game
