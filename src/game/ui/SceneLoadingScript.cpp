/*
 * Passes scene changes to a registered loader and runs the older screen through its life: Awake
 * claims the instance slot, Shown starts the sound and opens the loading scene, and Hide plays the
 * ending and destroys the screen. The shown and hiding flags live in the world's state, so they
 * can be read without an instance.
 */
#include "game/ui/SceneLoadingScript.h"

#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/common/Yielders.h"

namespace game {
namespace {
constexpr float kHideSeconds = 2.5f;

struct LoadingScreenState {
  bool isShown = false;
  bool isHiding = false;
};
LoadingScreenState& S() { return engine::World::Current().State<LoadingScreenState>(); }
}  // namespace

SceneLoadingScript* SceneLoadingScript::Instance() {
  return engine::InstanceSlot<SceneLoadingScript>().get();
}
bool& SceneLoadingScript::IsShown() { return S().isShown; }
bool& SceneLoadingScript::IsHiding() { return S().isHiding; }

SceneLoadingScript::Loaders& SceneLoadingScript::Handlers() {
  static Loaders loaders;
  return loaders;
}

// Without a registered loader the call does nothing.
void SceneLoadingScript::Load(const std::string& sceneName, bool /*isFast*/, bool endWithTimeline) {
  if (Handlers().load) Handlers().load(sceneName, endWithTimeline);
}

// A new screen starts fresh, so one that came before cannot keep it from
// loading.
void SceneLoadingScript::Awake() {
  engine::InstanceSlot<SceneLoadingScript>() = this;
  IsShown() = false;
  IsHiding() = false;
  Handle(kShownEvent, &SceneLoadingScript::Shown);
  // The root is kept so that the parents above this object survive the scene change with it.
  engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void SceneLoadingScript::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void SceneLoadingScript::Shown() {
  if (IsShown()) return;
  IsShown() = true;
  if (audioSource && loadingActive) {
    audioSource->clip = loadingActive;
    audioSource->loop = true;
    audioSource->Play();
  }
  if (ProgressContainer) ProgressContainer->SetActive(false);
  StartCoroutine(OpenLoadingScene());
}

engine::Routine SceneLoadingScript::OpenLoadingScene() {
  if (Handlers().openLoadingScene) co_await Handlers().openLoadingScene(SceneToLoad);
}

void SceneLoadingScript::Hide() {
  // This member guards one screen, while IsHiding is shared and is reset by the next screen's
  // Awake.
  if (hiding_) return;
  hiding_ = true;
  if (audioSource && loadingEnd) {
    audioSource->clip = loadingEnd;
    audioSource->loop = false;
    audioSource->Play();
  }
  for (auto& animator : Animators)
    if (animator) animator->SetBool(kHideParameter, true);
  IsHiding() = true;
  StartCoroutine(Hiding());
}

// Unloading unused assets afterwards has no counterpart in this engine.
engine::Routine SceneLoadingScript::Hiding() {
  // The wait gives the hide animation and the closing sound time to play before the object goes.
  co_await Yielders::Get(kHideSeconds);
  IsHiding() = false;
  engine::Destroy(gameObject());
}

}  // namespace game
