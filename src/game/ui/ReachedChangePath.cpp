/*
 * Points the next animator at the object and rewinds it before playing; with either reference
 * missing, it warns and changes nothing.
 */
#include "game/ui/ReachedChangePath.h"

#include "engine/Debug.h"

namespace game {

void ReachedChangePath::Reached() {
  if (!ObjectToMove || !NextPathAnimator) {
    engine::Debug::LogWarning("ReachedChangePath: no object or no next path to hand it to");
    return;
  }
  NextPathAnimator->target = ObjectToMove->transform();
  NextPathAnimator->set_pathPosition(0);
  NextPathAnimator->Play();
}

}  // namespace game
