#pragma once
// Switches the start screen from the registration view to the restore view.
#include "engine/Behaviour.h"

namespace game {

class RegistrationButtonsController;

class RestoreAccountButton : public engine::Behaviour {
 public:
  engine::Ref<RegistrationButtonsController> ButtonsController;
  void Awake() override;
  void Clicked();
};

}  // namespace game
