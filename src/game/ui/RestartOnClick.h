#pragma once
// Restarts the app at the splash scene when tapped, once: the user-data
// record is dropped so the next session loads it anew.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RestartOnClick : public engine::Behaviour {
 public:
  static constexpr const char* kSplashScene = "SplashScene";
  engine::Ref<engine::GameObject> ObjectToDestroy;
  bool Restarting = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
