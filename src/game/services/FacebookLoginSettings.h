#pragma once
// The older single-button social switch: links the social-network account,
// or, when one is linked, logs out and wipes the device back to the splash
// screen after a confirmation.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class FacebookLoginSettings : public engine::Behaviour {
 public:
  // Fixed texts, not localisation terms.
  static constexpr const char* kLogoutTitle = "Log out";
  static constexpr const char* kLogoutText =
      "You are about to log out from your account. You will lose your progress and will be sent "
      "to the splash screen.";
  static constexpr const char* kLogoutButton = "Log out";
  static constexpr const char* kCancelButton = "Cancel";

  engine::Ref<engine::GameObject> LoggedInObject;
  engine::Ref<engine::GameObject> LoggedOutObject;

  void Awake() override;
  void Start() override;
  void Clicked();

 private:
  void ShowLoggedIn(bool loggedIn);
  void LogOut();
};

}  // namespace game
