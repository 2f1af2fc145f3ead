#pragma once
// Hides its target on a tap.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SendMessageClose : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> objectToClose;

  void Awake() override;
  void Clicked();
};

}  // namespace game
