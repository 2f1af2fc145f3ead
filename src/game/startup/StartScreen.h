#pragma once
// The start scene's front: the splash logos and jingle, and the login panel
// with its registration and restore views. Built into the start scene and
// wired into its driver's fields.
#include "engine/Transform.h"

namespace game {

class StartupScript;

// Names of the start screen's objects and the terms their labels show.
namespace start_screen {
inline constexpr const char* kSplash = "SplashLogos";
inline constexpr const char* kSplashSound = "SplashSound";
inline constexpr const char* kPanel = "StartScreenButtons";
inline constexpr const char* kRegistrationView = "RegistrationView";
inline constexpr const char* kRestoreView = "RestoreView";
inline constexpr const char* kRegistration = "Registration";
inline constexpr const char* kQuickstartButton = "QuickstartButton";
inline constexpr const char* kFacebookButton = "FacebookButton";
inline constexpr const char* kOptionButtons = "OptionButtons";
inline constexpr const char* kFacebookOptionButton = "FacebookOptionButton";
inline constexpr const char* kAppleOptionButton = "AppleOptionButton";
inline constexpr const char* kRestoreAccountButton = "RestoreAccountButton";
inline constexpr const char* kFacebookIcon = "FacebookIcon";
inline constexpr const char* kSaveProgressText = "SaveProgressText";
inline constexpr const char* kEmailField = "EmailField";
inline constexpr const char* kPasswordField = "PasswordField";
inline constexpr const char* kLoginButton = "LoginButton";
inline constexpr const char* kSendPasswordButton = "SendPasswordButton";
inline constexpr const char* kBackButton = "BackButton";

inline constexpr const char* kQuickstartTerm = "Start Screen/START_SCREEN_QUICKSTART";
inline constexpr const char* kFacebookTerm = "Start Screen/START_SCREEN_FACEBOOK_LOGIN";
inline constexpr const char* kAppleTerm = "Start Screen/START_SCREEN_APPLE_LOGIN";
inline constexpr const char* kRestoreAccountTerm = "Start Screen/START_SCREEN_RESTORE_ACCOUNT";
inline constexpr const char* kSaveProgressTerm = "Start Screen/START_SCREEN_SAVE_PROGRESS";
inline constexpr const char* kEmailTerm = "Start Screen/START_SCREEN_EMAIL";
inline constexpr const char* kPasswordTerm = "Start Screen/START_SCREEN_PASSWORD";
inline constexpr const char* kLoginTerm = "Start Screen/START_SCREEN_LOGIN";
inline constexpr const char* kSendPasswordTerm = "Start Screen/START_SCREEN_SEND_PASSWORD";
inline constexpr const char* kBackTerm = "Start Screen/START_SCREEN_BACK";
}  // namespace start_screen

// Creates the splash, the splash jingle, the button panel (hidden until
// start-up shows it), the registration logic, the social-network icon and
// the save-progress label under `root`, and sets the matching fields of
// `startup`. The jingle is a root object of its own, since it outlives the
// scene.
void BuildStartScreen(StartupScript& startup, engine::Transform* root);

}  // namespace game
