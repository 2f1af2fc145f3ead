#pragma once
// The login and account-creation logic of the start screen: quick start,
// the social-network login and sign-in with Apple. Every success ends in
// start-up's registration check; a refusal goes back to the buttons.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class StartupScript;

class RegistrationScript : public engine::Behaviour {
 public:
  static constexpr const char* kQuickstartScript = "login_quickstart.php";
  static constexpr const char* kFacebookScript = "login_facebook.php";
  static constexpr const char* kAppleScript = "login_apple.php";
  static constexpr const char* kUnknownGender = "UNKNOWN";
  // The social network's app event and the analytics service's standard
  // sign-up event.
  static constexpr const char* kCompleteRegistrationEvent = "fb_mobile_complete_registration";
  static constexpr const char* kSignUpEvent = "sign_up";

  engine::Ref<StartupScript> startup;
  // Offers Facebook or Apple when both exist.
  engine::Ref<engine::GameObject> OptionButtons;

  void LoginQuickstart();
  void LoginFacebook();
  void LoginApple();
  // The identity token is the one the platform handed over with the login;
  // the backend checks the ids by it.
  void createFacebookAccount(const std::string& email, const std::string& firstName,
                             const std::string& lastName, const std::string& gender,
                             const std::string& facebookId);
  void createAppleAccount(const std::string& appleId, const std::string& email,
                          const std::string& name, const std::string& identityToken);

  static void LogSignUp();
  static void LogCompleteRegistration();

 private:
  // Hides the button panel and shows the loading indicator; start-up is
  // told which login is under way.
  void BeginLogin(const char* script);
  // The quick start got no usable reply: the script-error popup over the
  // buttons, where the player can try again.
  void QuickstartFailed();
  void BackToButtons();
  void QueryProfile();
  void HandleAccountReply(const std::string& script, const std::optional<std::string>& reply);
};

}  // namespace game
