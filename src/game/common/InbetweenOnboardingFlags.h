#pragma once
// The flags the between-steps onboarding helper reads, kept low so that
// the places that set them reach them. The helper inherits them, so its
// own code keeps the names.
namespace game {

struct InbetweenOnboardingFlags {
  // A trip has just ended: the helper points at the Pad once, the next
  // time it may show, and clears it.
  static bool& FromTravel();
};

}  // namespace game
