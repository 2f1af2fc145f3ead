#include "game/minigames/framework/SimpleGameButton.h"

#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/SimpleGameController.h"

namespace game {

void SimpleGameButton::Awake() {
  controller_ = gameObject()->GetComponentInParent<SimpleGameController>();
  Handle(messages::kClicked, &SimpleGameButton::Clicked);
}

void SimpleGameButton::Clicked() {
  if (!controller_ || !controller_->CanClick()) return;
  if (animate) {
    // A bounce still running ends first, so the button comes back to size.
    engine::Tweens::Kill(transform(), true);
    engine::Tweens::Scale(transform(), {kPressScale, kPressScale, kPressScale}, kPressSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
  onClick.Invoke();
}

}  // namespace game
