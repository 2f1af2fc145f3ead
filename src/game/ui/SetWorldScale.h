#pragma once
// Gives the object, once, a uniform world scale against its parent's x.
#include "engine/Behaviour.h"

namespace game {

class SetWorldScale : public engine::Behaviour {
 public:
  float ScaleToSet = 0;

  void Start() override;
};

}  // namespace game
