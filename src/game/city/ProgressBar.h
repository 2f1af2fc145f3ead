#pragma once
// A bar that fills to a share with a short animation, stars and a glow: by
// its x scale, or by the width of its sliced sprite. A bar filled to the
// brim overshoots a little, so that a full bar reads as full.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

namespace game {

class ProgressBar : public engine::Behaviour {
 public:
  static constexpr float kExtraFullMargin = 1.09f;
  static constexpr float kSlicedSeconds = 1;
  static constexpr float kGlowLeadSeconds = 0.1f;
  static constexpr float kSparkleSeconds = 1;
  // Bar sounds by the share reached: up to a third, two thirds, below full,
  // full.
  static constexpr float kSoundThirds[] = {0.33f, 0.66f, 1};

  float filledScale = 1;
  float animationTime = 0.5f;
  // The share to fill, times filledScale.
  float FillFactor = 0;
  engine::Ref<engine::GameObject> ProgressStars;
  engine::Ref<engine::GameObject> ProgressGlow;
  engine::Ref<engine::ParticleSystem> starsEmitter;
  engine::Ref<engine::ParticleSystem> glowEmitter;
  // The post-job and post-sight screens' bars play bar sounds.
  bool isPostJob = false;
  bool isPostSight = false;
  float fullSizeX = 0;
  engine::Ref<engine::SpriteRenderer> progressSprite;

  // Shared by every bar: the last animation's start scale and times.
  static float& startScaleX();
  static float& startTime();
  static float& endTime();

  void Awake() override;
  void SetCapacity(float fillFactor, bool withAnimation = true, bool extraFullMargin = true);

 private:
  bool Sliced() const;
  void SetEmission(bool on);
  void PlayBarSound() const;
  engine::Routine animate(bool extraFullMargin);
};

}  // namespace game
