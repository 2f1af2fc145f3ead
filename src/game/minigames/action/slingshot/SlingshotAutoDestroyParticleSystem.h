#pragma once
// A pop's burst of particles, removed once its last particle is gone.
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/ParticleSystem.h"

namespace game {

class SlingshotAutoDestroyParticleSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  // The start colour of its particles, which the engine's particle system
  // does not keep.
  engine::Color startColor = engine::Color::white();

  void Awake() override;
  void Update() override;
};

}  // namespace game
