#pragma once
// Stops the sounds of its object and its children a while after the first
// frame.
#include "engine/Behaviour.h"

namespace game {

class DelayedStopAudioSource : public engine::Behaviour {
 public:
  float Time = 0;

  void Start() override;

 private:
  engine::Routine StopLater();
};

}  // namespace game
