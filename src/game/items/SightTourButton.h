#pragma once
// The tourist center's sight tour: a button that does nothing yet.
#include "engine/Behaviour.h"
#include "game/common/Messages.h"

namespace game {

class SightTourButton : public engine::Behaviour {
 public:
  void Awake() override { Handle(messages::kClicked, &SightTourButton::Clicked); }
  void Clicked() {}
};

}  // namespace game
