#pragma once
// One rocket of a level's queue: it waits above the path, rides the path
// spinning from `delay` seconds after its creation, and once fired flies
// straight along its own up axis.
#include "engine/Behaviour.h"
#include "engine/SceneManager.h"

namespace game {

class RocketGameRocket : public engine::Behaviour {
 public:
  float rotateSpeed = 0;
  float moveSpeed = 0.5f;
  int delay = 0;
  bool launched = false;
  engine::Prefab flameEffect;
  bool ready = false;
};

}  // namespace game
