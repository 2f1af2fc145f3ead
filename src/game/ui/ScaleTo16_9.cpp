/*
 * Scales at once in Awake, then rechecks until the component destroys itself. A ratio up to
 * kWidestRatio leaves the current scale alone.
 */
#include "game/ui/ScaleTo16_9.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/ui/ScreenFit.h"

namespace game {

void ScaleTo16_9::Awake() {
  const float r = ScreenFit::ScreenRatio();
  if (r > kWidestRatio) transform()->set_localScale({ScaleFor(r), ScaleFor(r), 1});
}

void ScaleTo16_9::Update() {
  if (engine::Time::frameCount() % 60 != 0) return;
  ++tries;
  const float r = ScreenFit::ScreenRatio();
  // A ratio of 2 gives 1 / (2 / 1.6667), about 0.83.
  if (r > kWidestRatio &&
      std::abs(transform()->localScale().x - ScaleFor(r)) >= ScreenFit::kEpsilon)
    transform()->set_localScale({ScaleFor(r), ScaleFor(r), 1});
  if (tries >= kChecks) engine::Destroy(this);
}

}  // namespace game
