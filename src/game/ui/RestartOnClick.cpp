/*
 * Drops the user data before asking for the splash scene, so the record is gone when the load is
 * requested.
 */
#include "game/ui/RestartOnClick.h"

#include "game/common/Messages.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {

RestartOnClick::Hooks& RestartOnClick::hooks() {
  static Hooks h;
  return h;
}

void RestartOnClick::DropUserData() {
  if (hooks().dropUserData) hooks().dropUserData();
}

void RestartOnClick::Awake() { Handle(messages::kClicked, &RestartOnClick::Clicked); }

void RestartOnClick::Clicked() {
  // Further taps while the scene loads stop here.
  if (Restarting) return;
  DropUserData();
  SceneLoadingScript::Load(kSplashScene);
  Restarting = true;
  if (ObjectToDestroy) engine::Destroy(ObjectToDestroy.get());
}

}  // namespace game
