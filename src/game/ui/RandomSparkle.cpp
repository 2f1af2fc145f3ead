#include "game/ui/RandomSparkle.h"

#include <random>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/Yielders.h"

namespace game {

// The rest scale is taken once, so that a pulse cut short by disabling and
// re-enabling never makes a half-grown scale the new rest.
void RandomSparkle::Awake() { restScale_ = transform()->localScale(); }

void RandomSparkle::OnEnable() { StartCoroutine(Pulse()); }

engine::Routine RandomSparkle::Pulse() {
  std::uniform_int_distribution<int> seconds(1, 2);
  while (true) {
    co_await Yielders::Get(static_cast<float>(seconds(engine::World::Current().random())));
    engine::Tweener up = engine::Tweens::Scale(transform(), ToScale, kHalfPulseSeconds)
                             .SetEase(engine::Ease::InOutSine);
    engine::Tweener down = engine::Tweens::Scale(transform(), restScale_, kHalfPulseSeconds)
                               .SetEase(engine::Ease::InOutSine);
    engine::Sequence pulse = engine::Tweens::NewSequence();
    pulse.Append(up).Append(down);
    auto done = [pulse] { return !pulse.IsActive(); };
    co_await engine::WaitUntil(done);
    if (!gameObject()->activeInHierarchy()) co_return;
  }
}

}  // namespace game
