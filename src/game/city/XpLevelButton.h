#pragma once
// The HUD's level button: a tap opens the level popup with the player's
// level; taps in the second after are ignored.
#include "engine/Behaviour.h"

namespace game {

class XpLevelButton : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "LevelUpPopup";
  static constexpr const char* kLevelParameter = "level";
  static constexpr float kClickPauseSeconds = 1;

  bool clicked = false;

  void Awake() override;
  void Clicked();

 private:
  engine::Routine Unclick();
};

}  // namespace game
