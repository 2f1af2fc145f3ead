#pragma once
// The "time for a short ad" label that features show just before an
// interstitial advert: it grows to three times its size along its curve,
// fades out near the end and goes.
#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class ShortAdTextScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/TimeForAShortAd";
  static constexpr float kTargetScale = 3;
  static constexpr float kScaleSeconds = 1.5f;
  static constexpr float kFadeAfter = 1;
  static constexpr float kFadeSeconds = 0.4f;

  // The ease of the growth: progress in, progress out.
  engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Linear01();

  static engine::GameObject* BuildTemplate();

  void Start() override;

 private:
  engine::Routine FadeLater();
};

}  // namespace game
