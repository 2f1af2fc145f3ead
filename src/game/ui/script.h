#pragma once
// An empty component some templates still carry.
#include "engine/Behaviour.h"

namespace game {

class script : public engine::Behaviour {
 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace game
