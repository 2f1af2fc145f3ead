/*
 * Passes the message sent at the end of the step's animation on to the overlay's OnboardingDone.
 */
#include "game/jobs/JobsControllerOnboardingStep2.h"

#include "game/jobs/JobsControllerOnboarding.h"

namespace game {

void JobsControllerOnboardingStep2::Awake() {
  Handle(kDoneMessage, &JobsControllerOnboardingStep2::AnimationDone);
}

void JobsControllerOnboardingStep2::AnimationDone() {
  if (Onboarding) Onboarding->OnboardingDone();
}

}  // namespace game
