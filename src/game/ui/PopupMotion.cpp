/*
 * Steps a transform from its present local position to a target, once per frame, as a coroutine.
 */
#include "game/ui/PopupMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Time.h"

namespace game {

engine::Routine MoveLocalTo(engine::Ref<engine::Transform> t, engine::Vector3 to, float seconds,
                            MotionEase ease, std::function<void()> done) {
  engine::Vector3 from = t ? t->localPosition() : to;
  double start = engine::Time::time();
  for (;;) {
    if (!t) break;
    // Zero or negative seconds count as finished, which avoids the division and jumps to the
    // target in one step.
    double r = seconds > 0 ? (engine::Time::time() - start) / seconds : 1.0;
    float p = static_cast<float>(std::clamp(r, 0.0, 1.0));
    // At p = 0.5 OutSine gives about 0.707 and InOutSine 0.5; both reach 1 at p = 1.
    float e = ease == MotionEase::OutSine ? std::sin(p * std::numbers::pi_v<float> / 2)
                                          : (1 - std::cos(p * std::numbers::pi_v<float>)) / 2;
    t->set_localPosition(from + (to - from) * e);
    if (p >= 1) break;
    co_await engine::NextFrame{};
  }
  if (done) done();
}

}  // namespace game
