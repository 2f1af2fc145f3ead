#include "game/ui/MovingFinger.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace game {

void MovingFinger::Start() {
  scale_ = transform()->localScale();
  StartCoroutine(Pulse());
}

engine::Routine MovingFinger::Pulse() {
  while (true) {
    co_await engine::NextFrame{};
    // The way back is chained to the way down, so a pulse that has begun
    // ends at full size even when this routine stops with the object.
    auto done = std::make_shared<bool>(false);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Vector3 full = scale_;
    engine::Tweens::Scale(transform(), full * kSmallScale, kHalfPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .OnKill([self, full, done] {
          if (!self) {
            *done = true;
            return;
          }
          engine::Tweens::Scale(self->transform(), full, kHalfPulseSeconds)
              .SetEase(engine::Ease::InOutSine)
              .OnKill([done] { *done = true; });
        });
    auto pulseDone = [done] { return *done; };
    co_await engine::WaitUntil(pulseDone);
    if (!gameObject()->activeInHierarchy()) co_return;
  }
}

}  // namespace game
