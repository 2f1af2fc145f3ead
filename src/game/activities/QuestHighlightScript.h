#pragma once
// On the quest character's container: the tutorial's highlight sends the
// container its tap, and this passes it on to the character's place, which
// opens the quest popup as a tap would.
#include "engine/Behaviour.h"

namespace game {

class QuestHighlightScript : public engine::Behaviour {
 public:
  void TutorialClicked();
  void Awake() override;
};

}  // namespace game
