#pragma once
// The item picture of a received-item overlay: a tap on it is a tap on the
// overlay.
#include "engine/Behaviour.h"

namespace game {

class ReceivedItemScript;

class ReceivedItemObjectScript : public engine::Behaviour {
 public:
  engine::Ref<ReceivedItemScript> ReceivedItem;

  void Awake() override;
  void Clicked();
};

}  // namespace game
