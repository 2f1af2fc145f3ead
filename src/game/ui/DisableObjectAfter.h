#pragma once
// Deactivates its object a while after a template or animation event asks;
// every call waits on its own.
#include "engine/Behaviour.h"

namespace game {

class DisableObjectAfter : public engine::Behaviour {
 public:
  float delay = 1;

  void Awake() override;
  void DisableWithDelay();

 private:
  engine::Routine DisableLater();
};

}  // namespace game
