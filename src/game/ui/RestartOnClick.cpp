#include "game/ui/RestartOnClick.h"

#include "engine/SceneManager.h"

namespace game {

void RestartOnClick::Awake() { Handle("Clicked", &RestartOnClick::Clicked); }

void RestartOnClick::Clicked() {
  if (Restarting) return;
  engine::SceneManager::LoadScene(kSplashScene);
  Restarting = true;
  if (ObjectToDestroy) engine::Destroy(ObjectToDestroy.get());
}

}  // namespace game
