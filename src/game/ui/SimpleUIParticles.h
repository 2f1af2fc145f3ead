#pragma once
// A light particle emitter for screen-space UI: copies of a template
// particle appear at random points of its rectangle, one per interval, with
// an optional cap on how many are alive at once.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class SimpleUIParticle;

class SimpleUIParticles : public engine::Behaviour {
 public:
  engine::Ref<SimpleUIParticle> Particle;
  float Interval = 0;
  // 0 or less: no cap.
  int StopAfterParticles = 0;
  int CurrentParticles = 0;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine SpawnLoop();
  void Spawn();
  // The emitter's world rectangle as its lowest and highest corners.
  void WorldRect(engine::Vector3& lo, engine::Vector3& hi) const;
};

}  // namespace game
