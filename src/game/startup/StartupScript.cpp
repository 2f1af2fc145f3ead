/*
 * Drives the start scene as a chain of coroutines and callbacks. StartUp waits for the splash and
 * for consent, starts the services and launches Identify, which obtains the user id and leads to
 * checkRegistration. A registered device goes on through goToCurrentScene, past the optional
 * intro, to goToScene; an unregistered one gets an express login attempt and otherwise the button
 * panel. Login screens re-enter through CheckRegistration, whose afterLogin_ flag keeps a repeated
 * refusal from starting another login. Replies may outlive the scene, so callbacks that use the
 * driver hold an engine::Ref and test it first.
 */
#include "game/startup/StartupScript.h"

#include <exception>
#include <iterator>
#include <utility>

#include "engine/ContentBundles.h"
#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/activities/EncountersManager.h"
#include "game/city/CityController.h"
#include "game/common/CameraHandler.h"
#include "game/common/DateTime.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/UserDataManager.h"
#include "game/net/ConnectionTester.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GDPRPopup.h"
#include "game/services/Kelm.h"
#include "game/services/KelmConfig.h"
#include "game/services/OrvexSingular.h"
#include "game/services/QzSupersonicManager.h"
#include "game/services/Trekvale.h"
#include "game/startup/FacebookActivator.h"
#include "game/startup/LocalisationSourceLoader.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/RegistrationScript.h"
#include "game/startup/SplashLogosScript.h"
#include "game/startup/StartScreen.h"
#include "game/startup/StreamCinematic.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/RaycastHandler.h"
#include "game/ui/SceneLoadingScript.h"
#include "platform/CloudServices.h"

namespace game {
namespace {
constexpr float kSplashPollSeconds = 0.05f;
constexpr float kConsentPollSeconds = 0.1f;
constexpr float kScenePollSeconds = 0.1f;
constexpr float kRegistrationDelaySeconds = 0.5f;
constexpr int kSavingFrameRate = 30;
constexpr int kFullFrameRate = 60;
constexpr float kMainThemeVolume = 0.6f;
constexpr float kMainThemeDelaySeconds = 0.5f;
constexpr const char* kHdVariant = "hd";
constexpr const char* kSdVariant = "sd";
constexpr const char* kLanguageVariantPrefix = "loc_";

constexpr const char* kNoUidLog = "Start-up stops: the device has no user id.";
constexpr const char* kRegistrationFailedLog = "Start-up stops: the registration check failed.";
constexpr const char* kNoSceneLog = "Start-up stops: no usable current scene.";
constexpr const char* kEmptySceneLog = "Start-up stops: the current scene has no name.";
constexpr const char* kExpressFailedLog = "Express login failed: ";
constexpr const char* kPropertyFailedLog = "Analytics user property not set: ";
constexpr const char* kCacheClearedLog = "New app version; content-bundle cache cleared: ";
}  // namespace

StartupScript* StartupScript::Instance() { return engine::InstanceSlot<StartupScript>().get(); }

void StartupScript::ShowScriptError(bool restartApp) {
  // The request client's own OK popup may be up: once the player closes it,
  // nothing would be left to tap, so the Restart follows it.
  const SimplePopupHandler* shown = SimplePopupHandler::SimplePopupInstance();
  StartupScript* startup = Instance();
  // Waiting is needed only when a Restart is wanted and the popup on screen has no active Restart
  // button. It also needs a living driver to run the coroutine; otherwise the call falls through
  // to the plain popup request.
  if (restartApp && shown && !(shown->RestartButton && shown->RestartButton->activeSelf()) &&
      startup) {
    startup->StartCoroutine(startup->RestartAfterPopup());
    return;
  }
  SimplePopupHandler::ShowSimplePopup(kErrorTitle,
                                      TrekvaleManager::GetTranslatedTerm(kScriptErrorTerm),
                                      kErrorButtonText, restartApp);
}

// Checks once a frame. When the loop ends no simple popup is left, so the second ShowScriptError
// call goes straight to showing the Restart popup instead of waiting again.
engine::Routine StartupScript::RestartAfterPopup() {
  while (SimplePopupHandler::SimplePopupInstance()) co_await engine::NextFrame{};
  ShowScriptError(true);
}

void StartupScript::Awake() {
  engine::InstanceSlot<StartupScript>() = this;
  if (engine::PlayerPrefs::GetInt(kAccountRemovedPref) == 1) {
    // The removal showed its scene when it was made; from now on the device
    // is a new one. The user id goes, and with it the secret that proved it.
    WwwManager::ForgetUser();
    // Deleting the mark and saving at once makes the reset happen a single time; if it stayed, the
    // next start would forget the new user as well.
    engine::PlayerPrefs::DeleteKey(kAccountRemovedPref);
    engine::PlayerPrefs::Save();
  }
  if (SplashLogos) SplashLogos->gameObject()->SetActive(true);
}

void StartupScript::Start() { StartCoroutine(StartUp()); }

void StartupScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

bool StartupScript::SplashDone() const { return !SplashLogos || SplashLogos->Done; }

// Each stage holds back the next: no service is started before the splash is done and GdprDone
// reports true. Identify is launched as a separate coroutine, so the lines after it run without
// waiting for the user id.
engine::Routine StartupScript::StartUp() {
  while (!SplashDone()) co_await Yielders::Get(kSplashPollSeconds);

  // Without stored consent the splash is hidden first, since the consent popup is about to ask.
  // With consent already stored the logos stay up until GoToRegistration hides them or the scene
  // changes.
  if (engine::PlayerPrefs::GetInt(GDPRPopup::kAcceptedPref) == 0 && SplashLogos)
    SplashLogos->Hide();
  engine::Tweens::SetCapacity(kTweenCapacity);
  // The popup finishes by itself when consent was given on an earlier run.
  if (gdpr) gdpr->gameObject()->SetActive(true);
  while (!GDPRPopup::GdprDone()) co_await Yielders::Get(kConsentPollSeconds);

  StartServices();
  CheckVersion();
  ApplyGraphicsDefaults();

  if (LoadingObject) LoadingObject->SetActive(false);
  FirebaseManager::LogScreen(kSplashScreen);

  OrvexSingular::InitSingular();
  Kelm::ReportAppStarted();
  // Captures nothing of this driver, so the callback stays valid after the start scene has gone.
  KelmConfig::Current().AttributionCallback = [](const std::string& attribution) {
    TrekvaleManager::AttributionReceived(attribution);
  };
  Kelm::StartSessionTracker();

  StartCoroutine(Identify());

  EncountersManager::NextEncounter().reset();
  CityController::LocationQuestions().reset();
  engine::PlayerPrefs::SetInt(AcceptPushScript::kTryAcceptPushPref, 1);
  engine::PlayerPrefs::SetInt(AcceptPushScript::kSeenPushQuestionPref, 1);
}

void StartupScript::StartServices() {
  FacebookMethods::ActivateApp();
  if (Cinematic) Cinematic->InitCinematic();
  if (FacebookActivator* activator = FacebookActivator::Instance()) activator->Activate();
  TrekvaleManager::Init();
  // The argument is true when no user id is stored yet. It is read here, before Identify asks for
  // the id, so it describes the device as this start found it.
  FirebaseManager::Init(!engine::PlayerPrefs::HasKey(Trekvale::kUidPref));
  QzSupersonicManager::Init();
}

// Each version has its own key: version 1.2 uses LAUCHED_VERSION_1.2. The key is missing on that
// version's first start, so the cache is cleared then and left alone on later starts. A fresh
// install takes the same path.
void StartupScript::CheckVersion() {
  const std::string& version = engine::World::Current().device().appVersion;
  const std::string key = kLaunchedVersionPrefix + version;
  if (engine::PlayerPrefs::GetInt(key) != 0) return;
  engine::PlayerPrefs::SetInt(key, 1);
  engine::PlayerPrefs::Save();
  // Bundles of the older version are fetched again as scenes need them.
  engine::ContentBundles::ClearCache();
  engine::Debug::Log(kCacheClearedLog + version);
}

// Settles frame rate and bundle quality from the player's stored choice or, without one, from the
// device. The bundle variants must be set before scenes start loading their content.
void StartupScript::ApplyGraphicsDefaults() {
  using engine::PlayerPrefs;
  bool hdFirst = true;
  int frameRate = kFullFrameRate;
  if (PlayerPrefs::GetInt(kChangedSettingsPref) == 1) {
    frameRate = PlayerPrefs::GetInt(kSaveBatteryPref) == 1 ? kSavingFrameRate : kFullFrameRate;
    // A missing quality entry counts as 1, high definition, whereas a missing battery entry reads
    // as 0 and gives 60 frames.
    hdFirst = PlayerPrefs::GetInt(kGraphicsQualityPref, 1) == 1;
  } else {
    // Until the player chooses, the device decides again at every start.
    const engine::DeviceInfo& device = engine::World::Current().device();
    // Either limit alone is enough. A screen 1100 wide with 4000 MB is small and gets sd and 30
    // frames; 1101 wide with exactly 2500 MB is not, and gets hd and 60.
    const bool small =
        device.screenWidth < kHdMinScreenWidth || device.systemMemorySize < kHdMinMemoryMb;
    hdFirst = !small;
    frameRate = small ? kSavingFrameRate : kFullFrameRate;
    // Stored under the same keys as the player's own choice, but kChangedSettingsPref is left
    // untouched, which is what keeps this branch in use.
    PlayerPrefs::SetInt(kSaveBatteryPref, small ? 1 : 0);
    PlayerPrefs::SetInt(kGraphicsQualityPref, small ? 0 : 1);
    PlayerPrefs::Save();
  }
  engine::Time::set_targetFrameRate(frameRate);
  // The order is the preference: the chosen quality comes first and the other stays listed behind
  // it. The language adds a third variant, so a language of en gives loc_en.
  engine::ContentBundles::SetActiveVariants({hdFirst ? kHdVariant : kSdVariant,
                                             hdFirst ? kSdVariant : kHdVariant,
                                             kLanguageVariantPrefix + Player::Data().language});
}

// Asks for the user id one frame later. Success leads to the registration check if the driver
// still exists; failure ends in the Restart popup, which needs no driver because ShowScriptError
// is static.
engine::Routine StartupScript::Identify() {
  co_await engine::NextFrame{};
  engine::Ref<StartupScript> self(this);
  Trekvale::GetUniqueIdentifier([self](bool success, const std::optional<std::string>&) {
    if (!success) {
      engine::Debug::LogWarning(kNoUidLog);
      ShowScriptError(true);
      return;
    }
    if (self) self->StartCoroutine(self->checkRegistration());
  });
}

// The entry for login screens, unlike the lower-case coroutine it starts, which Identify calls
// directly. The flag must be set before the check, since AfterRegistrationCheck uses it to tell a
// failed login from a first start.
void StartupScript::CheckRegistration() {
  afterLogin_ = true;
  StartCoroutine(checkRegistration());
}

engine::Routine StartupScript::checkRegistration() {
  co_await Yielders::Get(kRegistrationDelaySeconds);
  engine::Ref<StartupScript> self(this);
  Trekvale::CheckRegistration([self](bool registered, bool failed) {
    if (self) self->AfterRegistrationCheck(registered, failed);
  });
}

void StartupScript::AfterRegistrationCheck(bool registered, bool failed) {
  // Both values are taken and reset before any branch, so whatever the outcome, the next check
  // does not inherit this login's flag or name.
  const bool afterLogin = std::exchange(afterLogin_, false);
  const std::string login = std::exchange(loginScript, std::string());
  if (failed) {
    engine::Debug::LogWarning(kRegistrationFailedLog);
    ShowScriptError(true);
    return;
  }
  if (registered) {
    // Being registered is all that counts here; whether a login came before makes no difference.
    goToCurrentScene();
  } else if (afterLogin) {
    // The login's reply said done, but it was not: asking again would only
    // loop through the same login.
    engine::Debug::LogWarning(std::string(kStillUnregisteredLog) +
                              (login.empty() ? "" : " " + login));
    ShowScriptError(false);
    GoToRegistration();
  } else {
    TryExpressLogin();
  }
}

// Tries to log in without showing the buttons. A successful reply with a non-empty user id and a
// Registration object continues as a Facebook login; anything else, an exception included, falls
// back to GoToRegistration, so the player is not left on the splash.
void StartupScript::TryExpressLogin() {
  engine::Ref<StartupScript> self(this);
  try {
    FacebookMethods::ExpressLogin([self](bool success, const std::optional<std::string>&) {
      if (!self) return;
      const std::optional<std::string>& id = FacebookMethods::ExpressUserId();
      if (success && id && !id->empty() && self->Registration)
        self->Registration->LoginFacebook();
      else
        self->GoToRegistration();
    });
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(kExpressFailedLog + std::string(e.what()));
    GoToRegistration();
  }
}

// May run more than once, at first start and again after failed logins, so its steps can be
// repeated: hiding, showing and centring give the same result each time, and the theme has its own
// flag.
void StartupScript::GoToRegistration() {
  loginScript.clear();
  if (TrekvaleManager::Instance() && TrekvaleManager::AppleSignInAvaliable()) {
    // With Apple sign-in on offer the Facebook icon goes, and the label moves to x 0, keeping its
    // height and depth.
    if (facebookIconObject) facebookIconObject->SetActive(false);
    if (saveProgressText) {
      engine::Transform* t = saveProgressText->transform();
      engine::Vector3 p = t->localPosition();
      p.x = 0;
      t->set_localPosition(p);
    }
  }
  if (SplashLogos) SplashLogos->Hide();
  if (!playingMainTheme) {
    if (AudioHandler* audio = AudioHandler::Instance()) {
      audio->PlayMainThemeSound(kMainThemeVolume, kMainThemeDelaySeconds);
      // Set only once a handler has taken the request, so a call made without an AudioHandler
      // leaves the music to a later one.
      playingMainTheme = true;
    }
  }
  // The panel starts hidden, so it is made active before its animator receives the show trigger.
  if (ButtonsController) ButtonsController->gameObject()->SetActive(true);
  if (LoadingObject) LoadingObject->SetActive(false);
  if (ButtonsController)
    if (auto* animator = ButtonsController->gameObject()->GetComponent<engine::Animator>())
      animator->SetTrigger(RegistrationButtonsController::kShowTrigger);
}

// Puts the intro film in front of the scene change when it was asked for. The film's ended
// callback then carries on with doGoToCurrentScene, so both ways meet there.
void StartupScript::goToCurrentScene() {
  // Loads alongside; nothing here waits for it.
  if (!UserDataManager::Initialized()) UserDataManager::Init();
  if (shouldShowIntroduction && Cinematic) {
    engine::Ref<StartupScript> self(this);
    Cinematic->PlayCinematic([self] {
      if (self) self->doGoToCurrentScene();
    });
    return;
  }
  doGoToCurrentScene();
}

void StartupScript::doGoToCurrentScene() {
  if (FirebaseManager* remote = FirebaseManager::Instance()) remote->Register();
  // Under the same keys, so every start moves the reminders forward.
  const DateTime now = DateTime::Now();
  // The loop runs over the keys and uses the same index for terms and hours, so the three arrays
  // must stay equally long. A start on Monday at 10:00 plans Tuesday, Wednesday and Thursday at
  // 10:00.
  for (size_t i = 0; i < std::size(kReminderKeys); ++i)
    TrekvaleManager::SchedulePush(
        kReminderKeys[i], kReminderPrefix + TrekvaleManager::GetTranslatedTerm(kReminderTerms[i]),
        now + TimeSpan::FromHours(kReminderHours[i]));
  CityController::FromSplash() = true;

  engine::Ref<StartupScript> self(this);
  Trekvale::GetCurrentScene(
      [self](const std::string& sceneName, const std::string& bundleServer, int64_t registeredAt) {
        // Done before the name is examined, so the localisation source is requested even when the
        // reply names no scene.
        LocalisationSourceLoader::Load(bundleServer);
        if (sceneName.empty()) {
          // Nothing to go to: the player gets a way on instead of a bare splash.
          engine::Debug::LogWarning(kEmptySceneLog);
          ShowScriptError(true);
        } else if (self) {
          self->StartCoroutine(self->goToScene(sceneName));
        }
        const std::string registered = std::to_string(registeredAt);
        engine::Debug::Log(kRegisteredAtLog + registered);
        // The property only serves analytics: a failure is logged and the scene change started
        // above goes on.
        try {
          platform::CloudServices::Current().SetUserProperty(kRegisteredAtProperty, registered);
        } catch (const std::exception& e) {
          engine::Debug::LogWarning(kPropertyFailedLog + std::string(e.what()));
        }
      },
      [] {
        engine::Debug::LogWarning(kNoSceneLog);
        ShowScriptError(true);
      });
}

// Takes the name by value because the coroutine keeps it while waiting, after the reply's own
// string may have gone. The scene is stored as the player's current city just before the load
// begins.
engine::Routine StartupScript::goToScene(std::string sceneName) {
  while (!SplashDone()) co_await Yielders::Get(kScenePollSeconds);
  Player::Data().currentCitySceneName = sceneName;
  SceneLoadingScript::Load(sceneName, true, true);
}

// Assembles the scene in code and wires it. BuildStartScreen fills the driver's fields, so the
// back references to the driver can be set only after it has run.
void StartupScript::BuildScene() {
  using engine::GameObject;
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  GameObject* root = GameObject::Create(kSceneName);
  auto* startup = root->AddComponent<StartupScript>();

  startup->LoadingObject = GameObject::Create("LoadingObject", root->transform());

  GameObject* consent = GDPRPopup::Build(root->transform());
  // Kept inactive until StartUp switches it on after the splash.
  consent->SetActive(false);
  startup->gdpr = consent->GetComponent<GDPRPopup>();

  startup->Cinematic = StreamCinematic::Build(root->transform());
  // Resumes are reported from the start scene on.
  GameObject::Create("FacebookActivator")->AddComponent<FacebookActivator>();
  // The probe lives on across scenes; a later pass through the start scene
  // keeps the one there is, so that one fetch at a time runs.
  if (!ConnectionTester::Instance()) ConnectionTester::Build();

  BuildStartScreen(*startup, root->transform());
  if (startup->ButtonsController) startup->ButtonsController->StartUpController = startup;
  if (startup->Registration) startup->Registration->startup = startup;
}

// Holds only a camera rig and a text, with no StartupScript, so no start-up sequence runs in this
// scene.
void StartupScript::BuildAccountRemovedScene() {
  using engine::GameObject;
  CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
  GameObject* root = GameObject::Create(kAccountRemovedScene);
  GameObject* text = GameObject::Create("AccountRemovedText", root->transform());
  text->AddComponent<engine::TextLabel>()->text = kAccountRemovedText;
}

}  // namespace game
