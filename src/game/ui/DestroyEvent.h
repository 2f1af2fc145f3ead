#pragma once
// Animation events that end their object: "Destroy" removes it, "Disable"
// deactivates it.
#include "engine/Behaviour.h"

namespace game {

class DestroyEvent : public engine::Behaviour {
 public:
  void Awake() override;
  void Destroy();
  void Disable();
};

}  // namespace game
