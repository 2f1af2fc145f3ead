#pragma once
// The settings menu's expand button. Before the player's first street
// question the menu stays closed.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class SettingsExpandButton : public engine::Behaviour {
 public:
  static constexpr const char* kExpandedParameter = "Expanded";
  static constexpr const char* kAnsweredPref = "ANSWERED_SINGLE_QUESTION";

  engine::Ref<engine::Animator> SettingsAnimator;

  void Awake() override;
  void Clicked();
  void TutorialClicked();
};

}  // namespace game
