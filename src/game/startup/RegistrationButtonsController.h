#pragma once
// The start screen's button panel, with its registration and restore views.
// Its object carries the panel's animator.
#include "engine/Behaviour.h"

namespace game {

class StartupScript;

class RegistrationButtonsController : public engine::Behaviour {
 public:
  static constexpr const char* kShowTrigger = "ShowStartScreenButtons";
  bool ShowingRegistration = true;
  engine::Ref<StartupScript> StartUpController;
  bool clickFreezed = false;
};

}  // namespace game
