#pragma once
// The simple-game kit's delayed destroy: on enable (destroyOnStart, after
// startDelay) or on "SimpleDestroy" (after delay) the object goes, or is
// only deactivated when inactivate is set.
#include "engine/Behaviour.h"

namespace game {

class SimpleGameDestroy : public engine::Behaviour {
 public:
  float delay = 0;
  float startDelay = 0;
  bool destroyOnStart = false;
  bool inactivate = false;

  void SimpleDestroy();

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Destroying(float seconds);
};

}  // namespace game
