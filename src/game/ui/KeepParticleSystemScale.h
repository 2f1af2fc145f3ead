#pragma once
// Scales a particle system's start size and lifetime with the object's
// world scale, so that effects look the same at any size.
#include "engine/Behaviour.h"
#include "engine/ParticleSystem.h"

namespace game {

class KeepParticleSystemScale : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  double defaultLifetime = 0;
  float defaultStartSize = 0;
  float defaultScale = 0;

  void Awake() override;
  void Update() override;
};

}  // namespace game
