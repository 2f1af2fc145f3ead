#pragma once
// Shows its target on a tap, optionally hiding the button itself.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SetActiveOnClick : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ObjectToSetActive;
  bool setThisButtonInactive = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
