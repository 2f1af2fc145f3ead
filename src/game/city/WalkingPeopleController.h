#pragma once
// The parent of the city's walkers. Walkers may wait inactive in the scene;
// on its first frame the controller wakes every one of them.
#include "engine/Behaviour.h"

namespace game {

class WalkingPeopleController : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
