#pragma once
// The start scene's driver: splash, consent, the outside services, graphics
// defaults, the device's identity and the registration check; then either
// the player's current city or the start-screen buttons. It moves forward
// only; a missing reply leaves it where it is, under the request client's
// popup.
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class SplashLogosScript;
class StreamCinematic;
class GDPRPopup;
class RegistrationButtonsController;
class RegistrationScript;

class StartupScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "SplashScene";
  static constexpr const char* kAccountRemovedScene = "AccountRemoved";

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

  // The start scene's driver, or null outside the start scene.
  static StartupScript* Instance();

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
};

}  // namespace game
