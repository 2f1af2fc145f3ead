#pragma once
// The settings button's badge for achievements reached but not claimed.
#include <functional>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"

namespace game {

class SettingsAchievementNotifications : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 60;

  engine::Ref<engine::GameObject> GlowObject;
  engine::Ref<engine::TextLabel> Text;
  engine::Ref<engine::Animator> Animator;
  bool visible = false;

  void Update() override;

  // Filled in by the passport, which owns the achievements.
  struct Hooks {
    // Achievements reached but not claimed; 0 while none are loaded.
    std::function<int()> unclaimedLoadedAchievements;
  };
  static Hooks& hooks();

 private:
  engine::Routine SwitchOffLater();
};

}  // namespace game
