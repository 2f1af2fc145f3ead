#pragma once
// The popup asking the player to install a newer version: a request that
// can be closed, or a forced upgrade without a close button. The city sets
// FORCE_UPGRADE before it opens the popup; each popup takes the flag and
// resets it, so the next one is a plain request unless set again.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class UpgradeAppController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "UpgradeAppPopup";

  // Starts true: a popup opened before any city set it is forced.
  static bool& FORCE_UPGRADE();

  engine::Ref<engine::GameObject> UpgradeAppObject;
  engine::Ref<engine::GameObject> ForceUpgradeAppObject;
  engine::Ref<engine::GameObject> CloseButtonObject;
  bool forceUpgrade = false;

  void Start() override;

  static void BuildScene();
};

}  // namespace game
