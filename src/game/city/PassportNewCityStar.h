#pragma once
// The new-city star beside the passport button: it flies in with its
// sparkles, or stands still, or is hidden.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"

namespace game {

class PassportNewCityStar : public engine::Behaviour {
 public:
  static constexpr float kFlySeconds = 2;

  engine::Ref<engine::ParticleSystem> StarsParticle;
  engine::Vector3 DefaultPosition{35, 21.9f, 0};
  engine::Vector3 ToPosition{0.55f, -0.34f, -0.1f};

  void AnimateStar();
  void ShowStillStar();
  void HideStar();

  void Start() override;

 private:
  void Emit(bool on);
  engine::Routine ParticlesOffLater();
};

}  // namespace game
