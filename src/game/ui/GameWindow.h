#pragma once
// The parts of a game's intro window that its screen fills in.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class GameWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> titleText;
  engine::Ref<engine::TextLabel> descriptionText;
  engine::Ref<engine::GameObject> buttonStart;
};

}  // namespace game
