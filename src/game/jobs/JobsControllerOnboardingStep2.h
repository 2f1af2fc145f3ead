#pragma once
// The second step of the wheel's onboarding: its animation's end closes the
// overlay.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class JobsControllerOnboarding;

class JobsControllerOnboardingStep2 : public engine::Behaviour {
 public:
  static constexpr const char* kDoneMessage = "AnimationDone";
  static constexpr double kAnimationSeconds = 2.5;

  engine::Ref<JobsControllerOnboarding> Onboarding;

  void Awake() override;
  void AnimationDone();
};

}  // namespace game
