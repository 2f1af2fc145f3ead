/*
 * Fills a bar to a share of its full size, at once or over animationTime. SetCapacity sets the
 * target and picks the way: a sliced sprite is widened by a tween, any other bar is scaled by the
 * FillScale coroutine. Awake must have run first, as it finds the sprite and measures the full
 * width. isAnimating stays true until the newest fill has ended.
 */
#include "game/minigames/framework/GameProgressBarScript.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/common/OrvexTween.h"

namespace game {
namespace {

float Now() { return static_cast<float>(engine::Time::time()); }

void Hide(const engine::Ref<engine::GameObject>& side) {
  if (!side) return;
  if (auto* sprite = side->GetComponent<engine::SpriteRenderer>()) sprite->set_enabled(false);
}

}  // namespace

void GameProgressBarScript::Awake() {
  for (const auto& system : GrowSystems)
    if (system) system->emission.enabled = false;
  progressSprite = GetComponent<engine::SpriteRenderer>();
  if (progressSprite) progressSprite->set_enabled(false);
  if (leftSide && rightSide) {
    Hide(leftSide);
    Hide(rightSide);
  }
  if (Sliced()) {
    // The full width is read before the next line shrinks the sprite; the other order would make
    // the start size the full one.
    fullSizeX = progressSprite->size.x;
    progressSprite->size = kSlicedStartSize;
  }
}

bool GameProgressBarScript::Sliced() const {
  return progressSprite && progressSprite->drawMode == engine::SpriteRenderer::DrawMode::Sliced;
}

void GameProgressBarScript::SetCapacity(float fillFactor, bool /*fillExtra*/, bool withAnimation,
                                        bool extraFullMargin) {
  startScaleX = transform()->localScale().x;
  FillFactor = std::clamp(fillFactor, 0.0f, 1.0f) * filledScale;
  if (!withAnimation) {
    if (Sliced())
      progressSprite->size.x = std::clamp(FillFactor, 0.0f, 1.0f) * fullSizeX;
    else
      transform()->set_localScale({FillFactor, 1, 1});
    return;
  }
  startTime = Now();
  endTime = startTime + animationTime;
  // Awake hid the sprite, and an animated fill brings it into view.
  if (progressSprite) progressSprite->set_enabled(true);
  isAnimating = true;
  const int fill = ++fill_;
  if (scaleFill_.running()) StopCoroutine(scaleFill_);
  if (Sliced()) {
    const float from = progressSprite->size.x;
    const float to = fullSizeX * FillFactor;
    // The tween may outlive the bar, so its callbacks hold a Ref and check it before use.
    engine::Ref<GameProgressBarScript> self = this;
    OrvexTween::Value(
        0, 1, animationTime, OrvexTweenEase::Linear,
        [self, fill, from, to](float v) {
          // A second fill raises fill_ from 1 to 2; callbacks holding 1 then leave the width and
          // isAnimating to the newer fill.
          if (!self || self->fill_ != fill || !self->progressSprite) return;
          self->progressSprite->size.x = from + v * (to - from);
        },
        [self, fill, to] {
          if (!self || self->fill_ != fill) return;
          if (self->progressSprite) self->progressSprite->size.x = to;
          self->isAnimating = false;
        });
    return;
  }
  scaleFill_ = StartCoroutine(FillScale(extraFullMargin));
  if (!scaleFill_) {
    // An inactive bar can't animate: it jumps, so no game waits on it.
    transform()->set_localScale({FillFactor, 1, 1});
    isAnimating = false;
  }
}

engine::Routine GameProgressBarScript::FillScale(bool extraFullMargin) {
  while (Now() < endTime) {
    // Applies once: with filledScale 1, FillFactor goes from 1 to 1.09 and no longer equals it in
    // the next frame. The bar also ends at 1.09.
    if (extraFullMargin && FillFactor == filledScale) FillFactor *= kOvershoot;
    const float t = std::clamp((Now() - startTime) / animationTime, 0.0f, 1.0f);
    // From 0.2 to 0.7, halfway through the time gives 0.45.
    transform()->set_localScale({startScaleX + (FillFactor - startScaleX) * t, 1, 1});
    co_await engine::NextFrame{};
  }
  transform()->set_localScale({FillFactor, 1, 1});
  isAnimating = false;
}

}  // namespace game
