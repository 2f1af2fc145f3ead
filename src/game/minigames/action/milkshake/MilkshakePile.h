#pragma once
// A puddle of spilt milkshake on the floor. It starts with no size and
// grows along its curve while a spill keeps landing on it.
#include "engine/AnimationCurve.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"

namespace game {

class MilkshakePile : public engine::Behaviour {
 public:
  // The puddle lies this far below where the spill lands.
  static constexpr float kDrop = 0.77f;
  // The splash mark lies this far in front of the puddle.
  static constexpr float kSplashInFront = 0.3f;
  // Growth time per second of spill.
  static constexpr float kGrowthRate = 0.1f;
  static constexpr double kParticlesBlockSeconds = 0.4;
  static constexpr double kSplatBlockSeconds = 1;

  // The puddle's size over its growth time.
  engine::AnimationCurve curve;
  float time = 0;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::ParticleSystem> ps;
  // The splash mark a new puddle leaves, copied in the spill's colour.
  engine::Prefab liquidSplosh;
  engine::Ref<engine::AudioSource> splatSource;
  bool isPlayingParticles = false;
  bool isPlayingSplat = false;

  void Initiate(engine::Vector3 pos, engine::Color color);
  void IncreaseSize();

 private:
  engine::Routine Unblock(bool* flag, double seconds);
};

}  // namespace game
