#pragma once
// The memory job's button that starts a new round at once, without pay or
// penalty.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RememberController;

class RememberRestart : public engine::Behaviour {
 public:
  engine::Ref<RememberController> rememberContorller;

  void Clicked();
  void Awake() override;
};

}  // namespace game
