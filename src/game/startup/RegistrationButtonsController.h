#pragma once
// The start screen's button panel, with its registration and restore views.
// Its object carries the panel's animator, whose view states tell the panel
// which view to show. The e-mail login and the password reminder live here.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class StartupScript;
class RestoreInputField;

class RegistrationButtonsController : public engine::Behaviour {
 public:
  static constexpr const char* kShowTrigger = "ShowStartScreenButtons";
  static constexpr const char* kRestoreViewTrigger = "SwitchToRestoreView";
  static constexpr const char* kRegistrationViewTrigger = "SwitchToRegistrationView";
  // Sent by the panel's animator when a view's state begins.
  static constexpr const char* kRegistrationViewShown = "RegistrationViewShown";
  static constexpr const char* kRestoreViewShown = "RestoreViewShown";

  static constexpr const char* kLoginEmailScript = "login_email.php";
  static constexpr const char* kRestorePasswordScript = "restore_password.php";
  // Reply codes of both scripts.
  static constexpr int kCodeDone = 0;
  static constexpr int kCodeRefused = 1;
  // Pauses after a refused address or a reminder reply, and after a login
  // reply.
  static constexpr float kShortFreeze = 0.4f;
  static constexpr float kLoginFreeze = 0.8f;

  static constexpr const char* kInvalidEmailTitle = "Start Screen/START_SCREEN_INVALID_EMAIL_TITLE";
  static constexpr const char* kInvalidEmailText = "Start Screen/START_SCREEN_INVALID_EMAIL_TEXT";
  static constexpr const char* kInvalidLoginTitle = "Start Screen/START_SCREEN_INVALID_LOGIN_TITLE";
  static constexpr const char* kInvalidLoginText = "Start Screen/START_SCREEN_INVALID_LOGIN_TEXT";
  static constexpr const char* kPasswordSentTitle =
      "Start Screen/START_SCREEN_NEW_PASSWORD_SENT_TITLE";
  static constexpr const char* kPasswordSentText =
      "Start Screen/START_SCREEN_NEW_PASSWORD_SENT_TEXT";
  static constexpr const char* kOkButton = "Common texts/COMMON_OK";

  bool ShowingRegistration = true;
  engine::Ref<StartupScript> StartUpController;
  // A login or reminder request is under way, or its pause runs.
  bool clickFreezed = false;
  // The two views the animator switches between.
  engine::Ref<engine::GameObject> RegistrationView;
  engine::Ref<engine::GameObject> RestoreView;

  void Login(RestoreInputField* emailInputField, RestoreInputField* passwordInputField);
  void SendPassword(RestoreInputField* inputField);
  // Fires a trigger on the panel's animator.
  void SetTrigger(const char* trigger);

  void Awake() override;
  void OnDisable() override;

 private:
  // The refused-address reaction; false when the address is good.
  bool RefuseAddress(RestoreInputField* inputField);
  void HandleLoginReply(const std::optional<std::string>& reply);
  void HandleReminderReply(const std::optional<std::string>& reply,
                           const engine::Ref<RestoreInputField>& field);
  void FreezeFor(float seconds);
  engine::Routine Unfreeze(float seconds);
  void ShowRegistrationView();
  void ShowRestoreView();

  bool requestPending_ = false;
};

}  // namespace game
