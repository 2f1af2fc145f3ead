#include "game/ui/ClickedTriggerAnimator.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace game {

void ClickedTriggerAnimator::Awake() { Handle("Clicked", &ClickedTriggerAnimator::Clicked); }

void ClickedTriggerAnimator::Clicked() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>())
    animator->SetTrigger(kTrigger);
}

}  // namespace game
