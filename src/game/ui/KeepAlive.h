#pragma once
// Keeps its object through scene changes.
#include "engine/Behaviour.h"

namespace game {

class KeepAlive : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
