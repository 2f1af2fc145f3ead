#pragma once
// One switch of the settings tab: its on look or its off look.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class ToggleButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ActiveObject;
  engine::Ref<engine::GameObject> InactiveObject;

  void SetState(bool state);
  // What the switch shows: on while the on look is up.
  bool IsOn() const;
};

}  // namespace game
