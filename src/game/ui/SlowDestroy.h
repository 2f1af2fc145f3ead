#pragma once
// Destroys its object a while after the first frame.
#include "engine/Behaviour.h"

namespace game {

class SlowDestroy : public engine::Behaviour {
 public:
  float Time = 0;

  void Start() override;

 private:
  engine::Routine DestroyLater();
};

}  // namespace game
