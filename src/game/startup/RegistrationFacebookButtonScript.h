#pragma once
// The social-login button, or one of the two buttons of the option panel
// that offers Facebook or Apple where both exist.
#include "engine/Behaviour.h"

namespace game {

class RegistrationScript;

class RegistrationFacebookButtonScript : public engine::Behaviour {
 public:
  static constexpr float kCollapseSeconds = 0.25f;

  engine::Ref<RegistrationScript> registration;
  bool Apple = false;
  bool Facebook = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
