#pragma once
// One particle of a SimpleUIParticles emitter: it grows from nothing, runs
// its motion once and destroys itself, telling its emitter.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class SimpleUIParticles;

enum class SimpleUIParticleType { ScaleDown = 0, ScaleRotate = 1, MoveRandom = 2 };

class SimpleUIParticle : public engine::Behaviour {
 public:
  // A MoveRandom path of this many world units takes AnimationTime.
  static constexpr float kReferenceDistance = 200;

  engine::Ref<SimpleUIParticles> Particles;
  SimpleUIParticleType ParticleType = SimpleUIParticleType::ScaleDown;
  engine::Vector3 RandomPosition{0, 0, 0};
  float AnimationTime = 2;

  // The point at that fraction of the arc from start to target.
  static engine::Vector3 ArcPoint(const engine::Vector3& start, const engine::Vector3& target,
                                  float fraction);

  void Awake() override;
  void Start() override;

 private:
  void RunScaleDown(float t);
  void RunScaleRotate(float t);
  void RunMoveRandom(float t);
  void Finish();
};

}  // namespace game
