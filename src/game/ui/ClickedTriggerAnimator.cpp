/*
 * Listens for the click message and looks the animator up on each click, so one added later works
 * and a missing one is ignored.
 */
#include "game/ui/ClickedTriggerAnimator.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/common/Messages.h"

namespace game {

void ClickedTriggerAnimator::Awake() {
  Handle(messages::kClicked, &ClickedTriggerAnimator::Clicked);
}

void ClickedTriggerAnimator::Clicked() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>())
    animator->SetTrigger(kTrigger);
}

}  // namespace game
