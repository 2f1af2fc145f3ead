#pragma once
// The caption of a list row's button; the scene reads it, nothing acts on it.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class CommunityListItemButton : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> ButtonText;
  bool EditMode = false;
};

}  // namespace game
