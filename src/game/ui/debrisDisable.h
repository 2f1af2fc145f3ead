#pragma once
// Hides a piece of debris once it has shrunk under a threshold, checked
// every updateTime seconds: it goes one check after its scale fell below.
#include "engine/Behaviour.h"

namespace game {

class debrisDisable : public engine::Behaviour {
 public:
  float destroyMagnitude = 1;
  float updateTime = 0.1f;

  void Start() override;

 private:
  engine::Routine Watch();
};

}  // namespace game
