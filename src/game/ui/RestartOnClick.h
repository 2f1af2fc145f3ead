#pragma once
// Restarts the app at the splash scene when tapped, once: the user-data
// record is dropped so the next session loads it anew.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RestartOnClick : public engine::Behaviour {
 public:
  static constexpr const char* kSplashScene = "SplashScene";

  // The record lives above this area, which registers how to drop it.
  struct Hooks {
    std::function<void()> dropUserData;
  };
  static Hooks& hooks();
  // Drops the user-data record; nothing when no handler is set.
  static void DropUserData();

  engine::Ref<engine::GameObject> ObjectToDestroy;
  bool Restarting = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
