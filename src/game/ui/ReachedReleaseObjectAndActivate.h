#pragma once
// At the end of a path, lets the object go where it stands and plays an
// animation in its place.
#include "engine/Animation.h"
#include "engine/Behaviour.h"
#include "engine/PathAnimator.h"

namespace game {

class ReachedReleaseObjectAndActivate : public engine::Behaviour {
 public:
  engine::Ref<engine::Animation> ObjectToActivate;
  engine::Ref<engine::PathAnimator> ObjectPathAnimator;

  // Wired to the end event of the path animator it listens to.
  void Reached();
};

}  // namespace game
