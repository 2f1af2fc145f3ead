/*
 * Keeps the edge cases of the fly-in effects in one place, with both random helpers drawing from
 * the current world's generator.
 */
#include "game/ui/FlyInTweens.h"

#include <cmath>
#include <numbers>
#include <random>

#include "engine/World.h"

namespace game::flyin {

float SafeTimeScale(float timeScale) {
  return timeScale > 0 && std::isfinite(timeScale) ? timeScale : 1.0f;
}

float Range(float from, float to) {
  std::uniform_real_distribution<float> pick(from, to);
  return pick(engine::World::Current().random());
}

engine::Vector3 InsideUnitCircle() {
  // The root spreads points evenly over the area; a plain draw would put half of them within half
  // the radius, which holds only a quarter of the circle.
  const float r = std::sqrt(Range(0, 1));
  const float a = Range(0, 2 * std::numbers::pi_v<float>);
  return {r * std::cos(a), r * std::sin(a), 0};
}

void Then(engine::Tweener tween, std::function<void()> fn) {
  if (tween.IsActive())
    tween.OnComplete(std::move(fn));
  else if (fn)
    fn();
}

}  // namespace game::flyin
