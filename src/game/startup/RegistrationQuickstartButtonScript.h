#pragma once
// The quick-start button: a new account without any login.
#include "engine/Behaviour.h"

namespace game {

class RegistrationScript;

class RegistrationQuickstartButtonScript : public engine::Behaviour {
 public:
  engine::Ref<RegistrationScript> registration;
  void Awake() override;
  void Clicked();
};

}  // namespace game
