/*
 * Eases the bar's horizontal scale towards a target kept in the World. SetCapacity stores the
 * target and restarts Change, which reads it once at its start; Awake applies it without easing.
 */
#include "game/city/XpProgressBar.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/World.h"

namespace game {
namespace {
struct LevelBarState {
  float fillFactor = 0;
};
}  // namespace

float& XpProgressBar::FillFactor() {
  return engine::World::Current().State<LevelBarState>().fillFactor;
}

void XpProgressBar::Awake() { transform()->set_localScale({FillFactor(), 1, 1}); }

void XpProgressBar::SetCapacity(float fillFactor) {
  // Starting from the scale now shown keeps the bar from jumping when a change is interrupted.
  startScaleX = transform()->localScale().x;
  const float f = fillFactor <= 0 ? 0 : std::min(fillFactor, 1.0f);
  // With the default scales, a fill of 0.5 gives 0.001 + 0.5 * 2.169 = 1.0855.
  FillFactor() = emptyScaleX + f * (fullScaleX - emptyScaleX);
  // A new value takes over from a change still running.
  StopCoroutine(running_);
  running_ = StartCoroutine(Change());
}

engine::Routine XpProgressBar::Change() {
  startTime = static_cast<float>(engine::Time::time());
  endTime = startTime + animationTime;
  const float target = FillFactor();
  while (static_cast<float>(engine::Time::time()) < endTime) {
    const float done = (static_cast<float>(engine::Time::time()) - startTime) / animationTime;
    const engine::Vector3 s = transform()->localScale();
    transform()->set_localScale({startScaleX + (target - startScaleX) * done, s.y, s.z});
    co_await engine::NextFrame{};
  }
  // The loop stops short of the end, so the exact target is set here.
  const engine::Vector3 s = transform()->localScale();
  transform()->set_localScale({target, s.y, s.z});
}

}  // namespace game
