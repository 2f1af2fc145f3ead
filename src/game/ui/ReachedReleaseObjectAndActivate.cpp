/*
 * Clears the path animator's target, then plays the animation; each step tolerates a missing
 * reference.
 */
#include "game/ui/ReachedReleaseObjectAndActivate.h"

namespace game {

void ReachedReleaseObjectAndActivate::Reached() {
  if (ObjectPathAnimator) ObjectPathAnimator->target = nullptr;
  if (ObjectToActivate) ObjectToActivate->Play();
}

}  // namespace game
