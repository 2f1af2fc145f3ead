#include "game/ui/RestartOnClick.h"

#include "game/common/Messages.h"
#include "game/startup/UserDataManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {

void RestartOnClick::Awake() { Handle(messages::kClicked, &RestartOnClick::Clicked); }

void RestartOnClick::Clicked() {
  if (Restarting) return;
  UserDataManager::Initialized() = false;
  if (UserDataManager::IsCreated()) engine::Destroy(UserDataManager::Instance()->gameObject());
  SceneLoadingScript::Load(kSplashScene);
  Restarting = true;
  if (ObjectToDestroy) engine::Destroy(ObjectToDestroy.get());
}

}  // namespace game
