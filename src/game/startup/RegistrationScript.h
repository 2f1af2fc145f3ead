#pragma once
// The login and account-creation logic of the start screen.
#include "engine/Behaviour.h"

namespace game {

class StartupScript;

class RegistrationScript : public engine::Behaviour {
 public:
  engine::Ref<StartupScript> startup;
  void LoginQuickstart();
  void LoginFacebook();
  void LoginApple();
};

}  // namespace game
