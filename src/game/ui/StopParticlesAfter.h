#pragma once
// Plays a particle system from the first frame and stops it after a while.
#include "engine/Behaviour.h"
#include "engine/ParticleSystem.h"

namespace game {

class StopParticlesAfter : public engine::Behaviour {
 public:
  static constexpr const char* kNoParticles = "Particle system is null, disabling script";

  engine::Ref<engine::ParticleSystem> ps;
  float time = 5;

  void Start() override;

 private:
  engine::Routine StopLater();
};

}  // namespace game
