#pragma once
// The globe button's badge: an early-access city waits that the player has
// not seen yet. It changes only when that flag changes.
#include <cstdint>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class GlobeNotifications : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 60;
  static constexpr const char* kSeenPrefix = "SEEN_NEW_EARLY_ACCESS_LOCATION_";
  // The badge animators' bool: true while closing or closed.
  static constexpr const char* kCloseParameter = "close";
  static constexpr float kCloseSeconds = 1;

  engine::Ref<engine::Animator> Animator;
  bool visible = false;
  int64_t lastCount = -1;

  void Update() override;

 private:
  engine::Routine SwitchOffWhenClosed();
};

}  // namespace game
