/*
 * Keeps the loading screen and its two flags in per-world state; Awake registers the newest
 * instance, and OnDestroy clears the entry only if it still holds this one, so a late destroy
 * cannot drop a successor.
 */
#include "game/startup/SceneLoadingScript.h"

#include "engine/World.h"

namespace game {
namespace {
struct LoadingScreenState {
  engine::Ref<SceneLoadingScript> instance;
  bool isShown = false;
  bool isHiding = false;
};
LoadingScreenState& S() { return engine::World::Current().State<LoadingScreenState>(); }
}  // namespace

SceneLoadingScript* SceneLoadingScript::Instance() { return S().instance.get(); }
bool& SceneLoadingScript::IsShown() { return S().isShown; }
bool& SceneLoadingScript::IsHiding() { return S().isHiding; }

void SceneLoadingScript::Awake() { S().instance = this; }

void SceneLoadingScript::OnDestroy() {
  if (S().instance.get() == this) S().instance.reset();
}

}  // namespace game
