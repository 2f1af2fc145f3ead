#pragma once
// The start scene's driver: splash, consent, the outside services, graphics
// defaults, the device's identity and the registration check; then either
// the player's current city or the start-screen buttons. It moves forward
// only; a step without a usable reply ends under the simple popup: its
// Restart runs it all again, or after a login its OK leads back to the
// start-screen buttons.
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/PreferenceKeys.h"
#include "game/net/WwwManager.h"

namespace game {

class SplashLogosScript;
class StreamCinematic;
class GDPRPopup;
class RegistrationButtonsController;
class RegistrationScript;

class StartupScript : public engine::Behaviour, public StartupKeys {
 public:
  // Logged when a login said done but the registration check disagrees.
  static constexpr const char* kStillUnregisteredLog =
      "The device is still not registered after the login";

  // Local preferences the start-up reads or writes.
  static constexpr const char* kLaunchedVersionPrefix = "LAUCHED_VERSION_";

  // Below either (pixels, MB) the device takes standard definition first
  // and 30 frames a second.
  static constexpr int kHdMinScreenWidth = 1101;
  static constexpr int kHdMinMemoryMb = 2500;
  static constexpr int kTweenCapacity = 3000;

  static constexpr const char* kSplashScreen = "Splash";
  static constexpr const char* kRegisteredAtProperty = "registered_at";
  static constexpr const char* kRegisteredAtLog = "Registering registeredAt: ";
  // The reminders: the same key and term, 24 h, 48 h and 3 days ahead.
  static constexpr const char* kReminderKeys[] = {
      "PUSH_REMINDER_TO_PLAY1", "PUSH_REMINDER_TO_PLAY2", "PUSH_REMINDER_TO_PLAY3"};
  static constexpr const char* kReminderTerms[] = {
      "Push/PUSH_REMINDER_TO_PLAY1", "Push/PUSH_REMINDER_TO_PLAY2", "Push/PUSH_REMINDER_TO_PLAY3"};
  static constexpr double kReminderHours[] = {24, 48, 72};
  static constexpr const char* kReminderPrefix = "\u23F0 ";
  static constexpr const char* kAccountRemovedText = "This account has been removed.";
  // The simple popup of a step whose reply is of no use.
  static constexpr const char* kErrorTitle = WwwManager::kErrorTitle;
  static constexpr const char* kScriptErrorTerm = WwwManager::kScriptErrorTerm;
  static constexpr const char* kErrorButtonText = WwwManager::kErrorButtonText;

  engine::Ref<SplashLogosScript> SplashLogos;
  engine::Ref<StreamCinematic> Cinematic;
  engine::Ref<GDPRPopup> gdpr;
  engine::Ref<engine::GameObject> facebookIconObject;
  engine::Ref<engine::GameObject> saveProgressText;
  engine::Ref<engine::GameObject> LoadingObject;
  engine::Ref<RegistrationButtonsController> ButtonsController;
  engine::Ref<RegistrationScript> Registration;
  // Play the intro video before the first city (after a quick start).
  bool shouldShowIntroduction = false;
  bool playingMainTheme = false;
  // The login under way, set by the registration screens; named in the log
  // when it hands back a device that is still not registered.
  std::string loginScript;

  // The start scene's driver, or null outside the start scene.
  static StartupScript* Instance();
  // The script-error text in the simple popup, with the Restart button or
  // the OK button; nothing when a simple popup is already up.
  static void ShowScriptError(bool restartApp);

  // Starts the registration check again; a bindable action of the scene,
  // and how the login screens hand back after a login.
  virtual void CheckRegistration();
  // The registration check; every login path ends here.
  engine::Routine checkRegistration();
  // Shows the start-screen buttons; also the way back after a failed login.
  virtual void GoToRegistration();
  void goToCurrentScene();
  void doGoToCurrentScene();
  engine::Routine goToScene(std::string sceneName);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Builds the start scene into the active scene.
  static void BuildScene();
  // The scene a removed account lands on.
  static void BuildAccountRemovedScene();

 private:
  engine::Routine StartUp();
  engine::Routine Identify();
  void StartServices();
  void CheckVersion();
  void ApplyGraphicsDefaults();
  void AfterRegistrationCheck(bool registered, bool failed);
  void TryExpressLogin();
  // The Restart popup, once the simple popup on screen has gone.
  engine::Routine RestartAfterPopup();
  // The splash has played, or there is none.
  bool SplashDone() const;

  // The running registration check follows a login.
  bool afterLogin_ = false;
};

}  // namespace game
