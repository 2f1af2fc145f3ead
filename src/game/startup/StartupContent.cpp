/*
 * Connects the start-up code to the rest of the game by filling static hooks with small functions
 * and registering scene builders, screen templates and the intro clip. Hooked classes can thus
 * reach loading and result code through function slots. The functions look up their screen or
 * manager when they are called, so none of those objects has to exist at registration, and a call
 * without one is mostly a quiet no-op.
 */
#include "game/startup/StartupContent.h"

#include <string>
#include <utility>

#include "engine/SceneManager.h"
#include "game/activities/QuestPinpointScript.h"
#include "game/city/CityController.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/items/TouristCenterLeaveButton.h"
#include "game/minigames/framework/JobResults.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/street/SingleQuestionController.h"
#include "game/services/GDPRPopup.h"
#include "game/startup/FastSceneLoadingScript.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/startup/ParametersManager.h"
#include "game/startup/SimpleLoadingScreen.h"
#include "game/startup/StartupScript.h"
#include "game/startup/StreamCinematic.h"
#include "game/ui/CityHUD.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"
#include "platform/VideoLibrary.h"

namespace game {
namespace {
// The stand-in intro film: long enough to be seen, short enough to wait out.
constexpr double kIntroVideoSeconds = 4;
}  // namespace

void RegisterStartupContent() {
  SceneLoadingScript::Handlers().load = [](const std::string& sceneName, bool endWithTimeline) {
    if (CityHUD* hud = CityHUD::Instance()) hud->Hide();
    FastSceneLoadingScript::Load(sceneName, endWithTimeline);
  };
  SceneLoadingScript::Handlers().openLoadingScene = [](const std::string& sceneName) {
    // Both statics are the loading scene's input, so they are set before it is opened; the fast
    // flag is cleared explicitly because a static keeps its last value.
    LoadingSceneScript::IsFast() = false;
    LoadingSceneScript::SceneToLoad() = sceneName;
    return LoadingSceneScript::OpenLoadingScene();
  };
  PopupsManager::Listeners& popups = PopupsManager::Hooks();
  // One function serves four hooks. It captures nothing and finds the manager on each call, so a
  // refresh before the manager exists does nothing.
  auto refreshResults = [] {
    if (auto* params = ParametersManager::Instance()) params->Refresh();
  };
  popups.refreshParameters = refreshResults;
  popups.assetBundlesInitiated = [] { return LoadingSceneScript::AssetBundlesInitiated(); };
  popups.initAssetBundles = [](std::string server) {
    return LoadingSceneScript::InitAssetBundles(std::move(server));
  };
  GDPRPopup::hooks().showScriptError = [](bool restartApp) {
    StartupScript::ShowScriptError(restartApp);
  };
  CityController::Hooks& city = CityController::hooks();
  city.startResults = [](CityController* c) { ParametersManager::Init(c); };
  city.timelinePending = [] { return FastSceneLoadingScript::PendingTimeline(); };
  ReceivedItemScript::hooks().refreshResults = refreshResults;
  QuestionController::hooks().refreshResults = refreshResults;
  SingleQuestionController::hooks().refreshResults = refreshResults;
  CurrencyManager::hooks().timelineLoadingDone = [] {
    return FastSceneLoadingScript::TimelineLoadingDone();
  };
  // True only while a loading screen exists and its timeline part is unfinished: with no screen
  // the answer is false whatever TimelineLoadingDone says.
  JobResults::hooks().sceneLoadUnderWay = [] {
    return FastSceneLoadingScript::Instance() && !FastSceneLoadingScript::TimelineLoadingDone();
  };
  // The quests warm the disk cache with their characters through the
  // loading screen.
  QuestPinpointScript::hooks().cacheImage = [](const std::string& url) {
    if (SimpleLoadingScreen* screen = SimpleLoadingScreen::Instance()) screen->CacheQuest(url);
  };
  // The name must match the one StreamCinematic::Prepare loads, or the intro finds no clip and
  // ends at once.
  platform::VideoLibrary::Current().Register(StreamCinematic::kClipName, kIntroVideoSeconds);
  engine::Resources::Register(FastSceneLoadingScript::kTemplatePath,
                              &FastSceneLoadingScript::BuildTemplate);
  engine::Resources::Register(SimpleLoadingScreen::kTemplatePath,
                              &SimpleLoadingScreen::BuildTemplate);
  // The fade time is handed through unchanged; without a loading screen the cover is skipped.
  TouristCenterLeaveButton::hooks().showCover = [](float fade) {
    if (SimpleLoadingScreen* cover = SimpleLoadingScreen::Instance()) cover->Show(fade);
  };
  TouristCenterLeaveButton::hooks().hideCover = [](float fade) {
    if (SimpleLoadingScreen* cover = SimpleLoadingScreen::Instance()) cover->Hide(fade);
  };
  // Only the builders are handed over here; no scene is built by this call.
  engine::SceneManager::Register(LoadingSceneScript::kSceneName,
                                 [](engine::Scene&) { LoadingSceneScript::BuildScene(); });
  engine::SceneManager::Register(StartupScript::kSceneName,
                                 [](engine::Scene&) { StartupScript::BuildScene(); });
  engine::SceneManager::Register(StartupScript::kAccountRemovedScene,
                                 [](engine::Scene&) { StartupScript::BuildAccountRemovedScene(); });
}

}  // namespace game
