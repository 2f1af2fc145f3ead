#pragma once
// The guide character. For now only its on-screen flag, which the activity
// report's daily-reward wait polls.
#include "engine/Behaviour.h"
#include "game/common/TutorialCharacterFlags.h"

namespace game {

class TutorialCharacterScript : public engine::Behaviour, public TutorialCharacterFlags {
 public:
  // A new character starts off screen.
  void Awake() override;
};

}  // namespace game
