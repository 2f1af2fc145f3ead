#pragma once
// Hides its target shortly after a tap, so the tap's own handling on that
// object finishes first.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SetInactiveOnClick : public engine::Behaviour {
 public:
  static constexpr float kDelay = 0.02f;

  engine::Ref<engine::GameObject> objectToSetInactive;

  void Awake() override;
  void Clicked();

 private:
  engine::Routine SetInactiveLater();
};

}  // namespace game
