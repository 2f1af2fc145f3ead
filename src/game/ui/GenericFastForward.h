#pragma once
// A fast-forward button: a tap sets the game's time scale and removes the
// button. Nothing puts the old time scale back.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class GenericFastForward : public engine::Behaviour {
 public:
  std::int32_t timeScale = 0;

  void Awake() override;
  void Clicked();
};

}  // namespace game
