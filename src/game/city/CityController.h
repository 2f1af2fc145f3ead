#pragma once
// The city scene's controller. So far only the flag the loading cover waits
// for: the city has finished its own start-up.
#include "engine/Behaviour.h"

namespace game {

class CityController : public engine::Behaviour {
 public:
  // The controller of the loaded city, or null outside a city scene.
  static CityController* Instance();

  bool initiated = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
