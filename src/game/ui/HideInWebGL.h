#pragma once
// Kept for the templates that carry it; it hides nothing on this platform.
#include "engine/Behaviour.h"

namespace game {

class HideInWebGL : public engine::Behaviour {
 public:
  void Awake() override {}
  void OnEnable() override {}
};

}  // namespace game
