#pragma once
// At the end of one path, hands the moving object on to the next path.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/PathAnimator.h"

namespace game {

class ReachedChangePath : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ObjectToMove;
  engine::Ref<engine::PathAnimator> NextPathAnimator;

  // Wired to the end event of the path animator it listens to.
  void Reached();
};

}  // namespace game
