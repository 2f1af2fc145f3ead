/*
 * Runs a scene change behind a cover, as a chain of animation events and coroutines. Load creates
 * the cover and returns; the end of its show animation calls Shown, and ShowRoutine then opens the
 * loading scene with the target's name. Hide starts the second half: Lifting waits until the
 * target is ready, runs the timeline if one is due, plays the hide animation and destroys the
 * cover. Progress is published in four flags that belong to the current world and not to the
 * cover, so they can be read before a cover exists and after it is gone.
 */
#include "game/startup/FastSceneLoadingScript.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/arena/TrekvaleArenaPopup.h"
#include "game/city/CityController.h"
#include "game/common/Yielders.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/LoadingSceneScript.h"
#include "game/travel/TimelineController.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/MissingPopups.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kRootName = "FastSceneLoader";
constexpr const char* kBackgroundName = "Background";
constexpr const char* kPatternName = "Pattern";
constexpr const char* kShowState = "Show";
constexpr const char* kCoveredState = "Covered";
constexpr const char* kHideSomeState = "HideSome";
constexpr const char* kHideState = "Hide";

constexpr double kShowSeconds = 0.5;
constexpr float kBeforeLoadingSceneSeconds = 0.5f;
constexpr float kPollSeconds = 0.5f;
constexpr float kBeforeLiftSeconds = 1.5f;
constexpr float kLiftSeconds = 2;
constexpr float kVolumeFadeOutSeconds = 2;
// Wide enough to cover any screen the cameras show.
constexpr float kCoverSize = 10000;

// timelineLoadingDone starts true because no load is running yet; Load clears it, and Lifting or a
// failed Load sets it again.
struct CoverState {
  bool isShown = false;
  bool isHiding = false;
  bool timelineLoadingDone = true;
  bool pendingTimeline = false;
};
CoverState& S() { return engine::World::Current().State<CoverState>(); }

// Comes down, fires "Shown" when the screen is covered, then holds until
// asked to lift all or some of its parts.
std::shared_ptr<const engine::AnimatorController> CoverController() {
  // Built on first use and then shared by every cover. That works because the controller is const:
  // the parameters are set on each cover's own Animator.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = kRootName;
    c->AddParameter(FastSceneLoadingScript::kHideParameter, engine::AnimatorParameterType::Bool);
    c->AddParameter(FastSceneLoadingScript::kHideSomeParameter,
                    engine::AnimatorParameterType::Bool);
    // The event time equals the state's length, so "Shown" fires at 0.5 s, just as the show
    // animation ends. The scene change hangs on this event; without it the cover would stay down
    // and load nothing.
    c->AddState(kShowState, kShowSeconds)
        .AddEvent(kShowSeconds, FastSceneLoadingScript::kShownEvent);
    c->AddState(kCoveredState, 1, true);
    c->AddState(kHideSomeState, 0.5);
    c->AddState(kHideState, 1);
    c->defaultState = kShowState;
    c->AddTransition(kShowState, kCoveredState).ExitTime(1);
    // Hide can be reached from the covered state directly, or by way of HideSome when the timeline
    // was shown first.
    c->AddTransition(kCoveredState, kHideState)
        .When(engine::AnimatorCondition::Mode::If, FastSceneLoadingScript::kHideParameter);
    c->AddTransition(kCoveredState, kHideSomeState)
        .When(engine::AnimatorCondition::Mode::If, FastSceneLoadingScript::kHideSomeParameter);
    c->AddTransition(kHideSomeState, kHideState)
        .When(engine::AnimatorCondition::Mode::If, FastSceneLoadingScript::kHideParameter);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

// Decides which readiness signal Lifting waits for: the arena popup's for these two scenes, the
// city's for the rest.
bool IsArena(const std::string& scene) {
  return scene == FastSceneLoadingScript::kArenaScene ||
         scene == FastSceneLoadingScript::kNewArenaScene;
}

}  // namespace

// ---- the pattern -------------------------------------------------------------

void FastSceneLoadingAnimatorScript::Start() { startTime = engine::Time::time(); }

void FastSceneLoadingAnimatorScript::Update() {
  if (stopped) return;
  const double now = engine::Time::time();
  // Restarts from the current time, so a late frame's overshoot is dropped and the height jumps
  // back to full.
  if (animTime > 0 && now - startTime >= animTime) startTime = now;
  // With the default 400 s, 200 s gives t = 0.5 and a height of 100 - 85 * 0.5 = 57.5. An animTime
  // of zero or less keeps t at 0, which avoids the division and holds the full height.
  double t = animTime > 0 ? (now - startTime) / animTime : 0;
  t = std::clamp(t, 0.0, 1.0);
  if (Pattern) Pattern->size.y = kFullHeight - kHeightDrop * static_cast<float>(t);
}

// ---- the cover ---------------------------------------------------------------

FastSceneLoadingScript* FastSceneLoadingScript::Instance() {
  return engine::InstanceSlot<FastSceneLoadingScript>().get();
}
bool& FastSceneLoadingScript::IsShown() { return S().isShown; }
bool& FastSceneLoadingScript::IsHiding() { return S().isHiding; }
bool& FastSceneLoadingScript::TimelineLoadingDone() { return S().timelineLoadingDone; }
bool& FastSceneLoadingScript::PendingTimeline() { return S().pendingTimeline; }

FastSceneLoadingScript* FastSceneLoadingScript::Load(const std::string& sceneName,
                                                     bool endWithTimeline) {
  // Looked up before any flag or sound is touched, so a missing template leaves the running scene
  // as it was.
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  if (!prefab) {
    engine::Debug::LogError(std::string("The loading cover is missing; not loading ") + sceneName);
    return nullptr;
  }
  TimelineLoadingDone() = false;
  IsShown() = false;
  IsHiding() = false;
  AudioHandler* audio = AudioHandler::Instance();
  audio->StopCountingSound();
  audio->FadeOutVolume(kVolumeFadeOutSeconds);
  engine::GameObject* obj = engine::Instantiate(prefab);
  auto* cover = obj ? obj->GetComponent<FastSceneLoadingScript>() : nullptr;
  if (!cover) {
    engine::Debug::LogError(std::string("The loading cover could not be made; not loading ") +
                            sceneName);
    if (obj) engine::Destroy(obj);
    // No cover will come to lift, so the flag goes back to done; otherwise anything waiting on it
    // would wait for good.
    TimelineLoadingDone() = true;
    return nullptr;
  }
  // The cover has to outlive the scene it hides, and the loading scene after it.
  engine::DontDestroyOnLoad(obj);
  // Set after Instantiate, so Awake cannot rely on these two fields; ShowRoutine reads them once
  // the show animation has ended.
  cover->SceneToLoad = sceneName;
  cover->EndWithTimeline = endWithTimeline;
  return cover;
}

// Wires up the references the routines use later: the animator that gets the hide parameters, the
// background that moves under the timeline, and the pattern that Lifting freezes. The pattern
// sorts one above the background, at 6001.
engine::GameObject* FastSceneLoadingScript::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::Create(kRootName);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->set_controller(CoverController());
  auto* cover = root->AddComponent<FastSceneLoadingScript>();
  cover->Animators.emplace_back(animator);

  engine::GameObject* background = engine::GameObject::Create(kBackgroundName, root->transform());
  auto* backgroundSprite = background->AddComponent<engine::SpriteRenderer>();
  backgroundSprite->set_color(engine::Color::black());
  backgroundSprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  backgroundSprite->size = {kCoverSize, kCoverSize};
  backgroundSprite->sortingOrder = kSortingOrder;
  cover->Background.emplace_back(backgroundSprite);

  engine::GameObject* pattern = engine::GameObject::Create(kPatternName, root->transform());
  auto* patternSprite = pattern->AddComponent<engine::SpriteRenderer>();
  patternSprite->drawMode = engine::SpriteRenderer::DrawMode::Tiled;
  patternSprite->size = {FastSceneLoadingAnimatorScript::kFullHeight,
                         FastSceneLoadingAnimatorScript::kFullHeight};
  patternSprite->sortingOrder = kSortingOrder + 1;
  auto* mover = pattern->AddComponent<FastSceneLoadingAnimatorScript>();
  mover->SceneLoading = cover;
  mover->Pattern = patternSprite;
  cover->Pattern = mover;
  return root;
}

void FastSceneLoadingScript::Awake() {
  // The newest cover takes the slot without a check, even if an older one is still lifting.
  engine::InstanceSlot<FastSceneLoadingScript>() = this;
  Handle(kShownEvent, &FastSceneLoadingScript::Shown);
}

void FastSceneLoadingScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void FastSceneLoadingScript::Shown() {
  // The flag belongs to the world and Load resets it, so this lets one ShowRoutine through per
  // load.
  if (IsShown()) return;
  IsShown() = true;
  StartCoroutine(ShowRoutine());
}

engine::Routine FastSceneLoadingScript::ShowRoutine() {
  // Raised before the new scene loads, so code there can already tell that a timeline is due.
  if (EndWithTimeline && FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimelineEnabled))
    PendingTimeline() = true;
  co_await Yielders::Get(kBeforeLoadingSceneSeconds);
  // Both values must be in place before the loading scene opens, since it learns from them what to
  // load.
  LoadingSceneScript::IsFast() = true;
  LoadingSceneScript::SceneToLoad() = SceneToLoad;
  co_await LoadingSceneScript::OpenLoadingScene();
  // Without the loading scene nothing would ever lift the cover.
  if (!engine::SceneManager::GetSceneByName(LoadingSceneScript::kSceneName)) {
    engine::Debug::LogError(std::string("The loading scene could not be opened; not loading ") +
                            SceneToLoad);
    Hide();
  }
}

void FastSceneLoadingScript::Hide() {
  // Never reset, because the cover destroys itself at the end of Lifting.
  if (lifting_) return;
  lifting_ = true;
  StartCoroutine(Lifting());
}

engine::Routine FastSceneLoadingScript::Lifting() {
  // A target that never arrived will never say it is ready.
  const bool arrived = engine::SceneManager::GetSceneByName(SceneToLoad) != nullptr;
  if (arrived) {
    if (IsArena(SceneToLoad)) {
      while (!TrekvaleArenaPopup::readyToShow()) co_await Yielders::Get(kPollSeconds);
    } else {
      // The controller is fetched anew on each round, so none is held across a wait. A scene
      // without a city controller passes at once.
      while (CityController* city = CityController::Instance()) {
        if (city->initiated) break;
        co_await Yielders::Get(kPollSeconds);
      }
    }
  }
  if (arrived && EndWithTimeline &&
      FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimelineEnabled)) {
    co_await ShowTimeline();
  } else if (!arrived) {
    // ShowRoutine may have raised this for a scene that never came; no timeline will open to clear
    // it.
    PendingTimeline() = false;
  }
  co_await Yielders::Get(kBeforeLiftSeconds);

  // The pattern is frozen first so that it does not move while the cover lifts. From here the
  // cover needs 2 s, which leaves room for the 1 s hide state before the object is destroyed.
  if (Pattern) Pattern->Stop();
  SetOnAnimators(kHideParameter);
  TimelineLoadingDone() = true;
  IsHiding() = true;
  co_await Yielders::Get(kLiftSeconds);
  IsHiding() = false;
  engine::Destroy(gameObject());
}

// Returns once the timeline has closed or has failed to open. PendingTimeline is the handshake: it
// is raised here, cleared by the released hook, and polled every half second.
engine::Routine FastSceneLoadingScript::ShowTimeline() {
  const std::string path = std::string(PopupsManager::kPrefabFolder) + kTimelinePopup;
  if (!engine::Resources::Load(path)) {
    // Waiting for a popup that cannot open would keep the cover up for good.
    missing_popups::Note(kTimelinePopup);
    PendingTimeline() = false;
    co_return;
  }
  SetOnAnimators(kHideSomeParameter);
  // Drops the background from 6000 to 199, below the timeline's order of 1000, so the popup is
  // drawn in front of it.
  for (auto& sprite : Background)
    if (sprite) sprite->sortingOrder = kTimelineBackgroundOrder;
  PendingTimeline() = true;
  // Installed before the popup opens, so that even a quick close is noticed. It captures no cover
  // and touches only the world's flag, so it stays valid after this object is destroyed.
  TimelineController::hooks().released = [] { PendingTimeline() = false; };
  TimelineController::SortOrder() = kTimelineSortOrder;
  // Forced: a tap block left by another popup must not keep the timeline
  // out while the cover waits for it.
  PopupsManager::Instance()->ShowPopup(kTimelinePopup, /*autoShowBlackBg=*/false,
                                       /*setPosition=*/true, /*force=*/true, /*fastPopup=*/false,
                                       /*isResorcePrefab=*/true, /*isCanvas=*/false);
  co_await Yielders::Get(kPollSeconds);
  // After one poll interval the popup must exist by name. If the flag is already down, the
  // timeline has opened and closed in the meantime, which is no error.
  if (PendingTimeline() && !engine::GameObject::Find(kTimelinePopup)) {
    engine::Debug::LogError(kTimelineNotOpenedLog);
    PendingTimeline() = false;
    TimelineController::SortOrder() = 0;
  }
  while (PendingTimeline()) co_await Yielders::Get(kPollSeconds);
}

// Parameters are only ever switched on; each cover is used for one load, so none needs switching
// off.
void FastSceneLoadingScript::SetOnAnimators(const char* parameter) {
  for (auto& animator : Animators)
    if (animator) animator->SetBool(parameter, true);
}

}  // namespace game
