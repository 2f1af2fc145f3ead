#pragma once
// Stands an object placed on the globe upright: its up axis points away
// from the world origin.
#include "engine/Behaviour.h"

namespace game {

class PositionLookAtCenter : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace game
