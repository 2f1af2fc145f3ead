/*
 * Answers the click message by starting the optional press tween and then running the bound
 * callbacks at once, without waiting for the tween.
 */
#include "game/ui/OnClickEvent.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/common/Messages.h"

namespace game {

void OnClickEvent::Awake() { Handle(messages::kClicked, &OnClickEvent::Clicked); }

void OnClickEvent::Clicked() {
  if (ClickAnimation) {
    engine::Transform* t = transform();
    engine::Vector3 scale = t->localScale();
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::Scale(t, {kPressedScale, kPressedScale, kPressedScale}, kPressSeconds)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, scale] {
          // The callbacks run before the shrink ends and may destroy the button, so the return
          // tween starts only if it still exists.
          if (self)
            engine::Tweens::Scale(self->transform(), scale, kPressSeconds)
                .SetEase(engine::Ease::InOutSine);
        });
  }
  // A copy: a callback may replace the list or destroy this object.
  auto callbacks = Receiver;
  for (auto& fn : callbacks)
    if (fn) fn();
}

}  // namespace game
