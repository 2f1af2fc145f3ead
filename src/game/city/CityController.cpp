#include "game/city/CityController.h"

#include <algorithm>

#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityHUD.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/PostJobController.h"
#include "game/net/ConnectionTester.h"
#include "game/services/AcceptPushScript.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/KelmCPEManager.h"
#include "game/services/NotificationsManager.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/ParametersManager.h"
#include "game/startup/Player.h"
#include "game/startup/Trekvale.h"
#include "game/startup/UserDataManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

struct CityControllerState {
  bool fromSplash = false;
  bool pushRegistered = false;
  std::optional<std::map<int64_t, int>> locationQuestions;
};
CityControllerState& State() { return engine::World::Current().State<CityControllerState>(); }

// The unlock set, in the order it is written: menus and places first, then
// the count of street questions, then the remaining features.
constexpr const char* kUnlockedFirst[] = {
    CityController::kBlockIntroTutorialPref,
    "MENU_GLOBE",
    "MENU_POSTCARD",
    "MENU_STORE",
    CityController::kMenuCoinsPref,
    "MENU_ENERGY",
    "MENU_XP",
    CityController::kMenuTicketsPref,
    "MENU_WEATHER",
    "MENU_BACKPACK",
    "MENU_LETTER",
    "MENU_STARS",
    "MENU_SETTINGS",
    "MENU_PASSPORT",
    "PassportCityPageOverlay_IntroOverlay",
    "PassportClaimOverlay_IntroOverlay",
    "PASSPORT_SWIPED",
    "HAS_PLAYED_JOB",
    "BACKPACK_OPENED",
    "CLAIMED_ACHIEVEMENTS",
    CityController::kAllowDailyRewardsPref,
};
constexpr const char* kUnlockedAfter[] = {
    "SEEN_GUITAR",
    "GUITAR_UNLOCKED",
    "JOB_NEWS_POPUP_SHOWN",
    AcceptPushScript::kTryAcceptPushPref,
    AcceptPushScript::kSeenPushQuestionPref,
    "VISITED_TRAVEL_CENTER",
    "ANSWERED_SINGLE_QUESTION",
    "SINGLEQUESTION_UNLOCKED",
    "JOB_QUIZ_UNLOCKED",
    "JOB_GAME_UNLOCKED",
    "TRAVEL_CENTER_UNLOCKED",
    "TOURIST_CENTER_UNLOCKED",
    "NEWSPAPER_UNLOCKED",
    "NEW_NEWSPAPER_SHOWN",
    "HOTEL_UNLOCKED",
    "SLEEP_ON_STREET_UNLOCKED",
    "SIGHT_UNLOCKED",
    "QUEST_UNLOCKED",
    "SOUVENIR_STORE_CLOSED_UNLOCKED",
    "SOUVENIR_STORE_OPEN_UNLOCKED",
    "MOVIES_CLOSED_UNLOCKED",
    "MOVIES_OPEN_UNLOCKED",
    "MENU_INVITE_FRIENDS",
    "PASSPORT_STAR_CLAIM",
};

bool PopupsOpen() {
  PopupsManager* popups = PopupsManager::Existing();
  return popups && std::any_of(popups->Popups.begin(), popups->Popups.end(),
                               [](const engine::Ref<engine::GameObject>& p) { return p; });
}

}  // namespace

CityController* CityController::Instance() { return engine::InstanceSlot<CityController>().get(); }
bool& CityController::FromSplash() { return State().fromSplash; }
std::optional<std::map<int64_t, int>>& CityController::LocationQuestions() {
  return State().locationQuestions;
}
bool& CityController::PushRegistered() { return State().pushRegistered; }

// Every city asks again, so that a city works however the run got there.
void CityController::Awake() {
  engine::InstanceSlot<CityController>() = this;
  FacebookMethods::ActivateApp();
  TrekvaleManager::Init();
  UserDataManager::Init();
  KelmCPEManager::Instance()->Refresh();
  FirebaseManager::Init(/*firstLaunch=*/false);
}

void CityController::Start() {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->StopMainThemeSound(0);
  engine::InstanceSlot<CityController>() = this;
  engine::PlayerPrefs::SetInt(kMenuCoinsPref, 1);
  engine::PlayerPrefs::SetInt(kMenuTicketsPref, 1);

  PlayerRecord& player = Player::Data();
  player.isLoadingNewSceneASync = false;
  player.currentCityId = cityId;
  player.currentCitySceneName = sceneName;

  const int justLoggedIn = engine::PlayerPrefs::GetInt(Trekvale::kJustLoggedInPref, 0);
  if (justLoggedIn == 1 || cityId != kStartCityId) {
    engine::PlayerPrefs::SetInt(Trekvale::kJustLoggedInPref, 0);
    enableEverything(justLoggedIn == 1);
  }

  ParametersManager::Init(this);
  if (!sceneName.empty()) StartCoroutine(SlowStart());
}

void CityController::enableEverything(bool loggedId) {
  for (const char* key : kUnlockedFirst) engine::PlayerPrefs::SetInt(key, 1);
  engine::PlayerPrefs::SetInt(kAnsweredSingleQuestionsPref, kAnsweredSingleQuestionsOpen);
  for (const char* key : kUnlockedAfter) engine::PlayerPrefs::SetInt(key, 1);
  if (loggedId) {
    engine::PlayerPrefs::SetInt(kSeenSuggestedItemPref, 1);
    engine::PlayerPrefs::SetInt(kSeenEnergyTooltipPref, 1);
  }
  engine::PlayerPrefs::Save();
}

// The city's data is not loaded yet, so its start-up ends with the first
// frame; the HUD comes in unless a timeline or a popup holds the screen.
engine::Routine CityController::SlowStart() {
  co_await Yielders::Get(kInitiateSeconds);
  initiated = true;
  co_await Yielders::Get(kHudSeconds);
  if (!FastSceneLoadingScript::PendingTimeline() && !PopupsOpen())
    if (CityHUD* hud = CityHUD::Instance()) hud->Show();
}

void CityController::Update() {
  if (PushRegistered() || engine::Time::frameCount() % kPushCheckFrames != 0) return;
  if (engine::PlayerPrefs::GetInt(AcceptPushScript::kTryAcceptPushPref, 0) != 1) return;
  PushRegistered() = true;
  AcceptPushScript::AskOrRegister();
}

void CityController::OnApplicationFocus(bool focus) {
  if (!focus) return;
  Kelm::ReportAppStarted();
  if (!initiated) return;
  TrekvaleManager::ResetFramerate();
  if (ConnectionTester* probe = ConnectionTester::Instance()) probe->ResetStatistics();
  if (TrekvaleManager* helper = TrekvaleManager::Instance()) helper->LogActivity();
  // The totals may have changed while the app was away; a post-job popup
  // is showing its own.
  if (CurrencyManager::Instance() && !PostJobController::Instance())
    CurrencyManager::Refresh(/*animate=*/false);
  if (NotificationsManager* notifications = NotificationsManager::Instance())
    notifications->Refresh();
}

void CityController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
