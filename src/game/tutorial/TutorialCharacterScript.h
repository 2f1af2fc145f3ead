#pragma once
// The guide character. For now only its on-screen flag, which the activity
// report's daily-reward wait polls.
#include "engine/Behaviour.h"

namespace game {

class TutorialCharacterScript : public engine::Behaviour {
 public:
  // True while the guide is on screen.
  static bool& Shown();

  // A new character starts off screen.
  void Awake() override;
};

}  // namespace game
