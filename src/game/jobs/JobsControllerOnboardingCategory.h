#pragma once
// One flying card of the wheel's onboarding: a category's name and symbol
// that grows in the middle, then flies onto its band and fades away.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class JobSpinnerWheelArea;

class JobsControllerOnboardingCategory : public engine::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.25f;
  static constexpr float kHoldSeconds = 0.4f;
  static constexpr float kFlySeconds = 0.25f;

  engine::Ref<engine::SpriteRenderer> Fade;
  engine::Ref<engine::SpriteRenderer> CategorySprite;
  engine::Ref<engine::TextLabel> CategoryName;
  engine::Ref<JobSpinnerWheelArea> wa;

  void SetCategory(JobSpinnerWheelArea* area);

 private:
  engine::Routine Fly();
};

}  // namespace game
