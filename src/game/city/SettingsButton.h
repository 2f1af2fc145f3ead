#pragma once
// A test button: each tap opens the daily rewards for one day more than the
// last, from day 1.
#include "engine/Behaviour.h"

namespace game {

class SettingsButton : public engine::Behaviour {
 public:
  // Shared by every such button.
  static int& day();

  void Awake() override;
  void Clicked();
};

}  // namespace game
