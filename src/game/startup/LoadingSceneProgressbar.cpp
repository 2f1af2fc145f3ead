/*
 * Shows a progress value at once as a rounded-up percentage, and as a sprite width that a short
 * tween moves. The running tween is killed before the next one starts and when the component is
 * destroyed, so moves do not overlap.
 */
#include "game/startup/LoadingSceneProgressbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/InstanceSlot.h"

namespace game {
namespace {
constexpr const char* kPercent = "%";
}  // namespace

LoadingSceneProgressbar* LoadingSceneProgressbar::Instance() {
  return engine::InstanceSlot<LoadingSceneProgressbar>().get();
}

void LoadingSceneProgressbar::Awake() { engine::InstanceSlot<LoadingSceneProgressbar>() = this; }

void LoadingSceneProgressbar::OnDestroy() {
  tween_.Kill();
  engine::ReleaseInstanceSlot(this);
}

void LoadingSceneProgressbar::SetProgress(float progress) {
  // A loader may report anything; the bar shows 0..100 %.
  if (!std::isfinite(progress)) progress = 0;
  progress = std::clamp(progress, 0.0f, 1.0f);
  if (Text) Text->text = std::to_string(static_cast<int>(std::ceil(progress * 100))) + kPercent;
  if (!ProgressSprite) return;
  tween_.Kill();
  // The callback holds its own reference and tests it at each step, as the sprite may go before
  // the tween ends.
  engine::Ref<engine::SpriteRenderer> sprite = ProgressSprite;
  // Starting from the present width lets a reading that arrives in mid-move carry on without a
  // jump.
  tween_ = engine::Tweens::Value(sprite->size.x, maxX * progress, kTweenSeconds, [sprite](float w) {
    if (sprite) sprite->size.x = w;
  });
}

}  // namespace game
