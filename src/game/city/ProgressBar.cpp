/*
 * Fills a bar by scaling its transform, or by widening the sprite when it is drawn sliced.
 * SetCapacity stores the target in FillFactor, then applies it at once or starts animate, which
 * runs glow, stars, sound, growth and fade-out in turn. Awake has to come first, since it finds
 * the emitters and measures the sliced sprite. The start scale and times live in the current
 * world's state, not in the bar.
 */
#include "game/city/ProgressBar.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/OrvexTween.h"
#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

struct SharedBarClock {
  float startScaleX = 0;
  float startTime = 0;
  float endTime = 0;
};

SharedBarClock& Shared() { return engine::World::Current().State<SharedBarClock>(); }

float Now() { return static_cast<float>(engine::Time::time()); }

}  // namespace

float& ProgressBar::startScaleX() { return Shared().startScaleX; }
float& ProgressBar::startTime() { return Shared().startTime; }
float& ProgressBar::endTime() { return Shared().endTime; }

void ProgressBar::Awake() {
  if (ProgressStars) {
    ProgressStars->SetActive(false);
    if (ProgressGlow) ProgressGlow->SetActive(false);
    starsEmitter = ProgressStars->GetComponentInChildren<engine::ParticleSystem>(true);
    if (ProgressGlow)
      glowEmitter = ProgressGlow->GetComponentInChildren<engine::ParticleSystem>(true);
    SetEmission(true);
  }
  progressSprite = GetComponent<engine::SpriteRenderer>();
  // The sliced sprite's width at this moment counts as a full bar; later fills are fractions of
  // it.
  if (Sliced())
    fullSizeX = progressSprite->size.x;
  else
    transform()->set_localScale({FillFactor, 1, 1});
}

bool ProgressBar::Sliced() const {
  return progressSprite && progressSprite->drawMode == engine::SpriteRenderer::DrawMode::Sliced;
}

void ProgressBar::SetEmission(bool on) {
  if (starsEmitter) starsEmitter->emission.enabled = on;
  if (glowEmitter) glowEmitter->emission.enabled = on;
}

void ProgressBar::SetCapacity(float fillFactor, bool withAnimation, bool extraFullMargin) {
  startScaleX() = transform()->localScale().x;
  // The clamp comes before the scale: with filledScale 0.8, a call with 1.5 is cut to 1 and stored
  // as 0.8.
  FillFactor = std::clamp(fillFactor, 0.0f, 1.0f) * filledScale;
  if (withAnimation) {
    StartCoroutine(animate(extraFullMargin));
  } else if (Sliced()) {
    // Clamped again because filledScale may exceed 1; the width set here stays within fullSizeX.
    progressSprite->size.x = std::clamp(FillFactor, 0.0f, 1.0f) * fullSizeX;
  } else {
    transform()->set_localScale({FillFactor, 1, 1});
  }
}

void ProgressBar::PlayBarSound() const {
  if (!(isPostJob || isPostSight) || FillFactor <= 0) return;
  // Counts the thresholds reached: 0.5 passes 0.33 but not 0.66 and gives 1, while 1 passes all
  // three and gives 3. The bound is tested first, so the array is not read past its end.
  int index = 0;
  while (index < 3 && FillFactor >= kSoundThirds[index]) ++index;
  if (AudioHandler* hub = AudioHandler::Instance()) hub->PlayBarSound(index, 1);
}

engine::Routine ProgressBar::animate(bool extraFullMargin) {
  // The clock starts before the glow's lead of 0.1 s, so with an animationTime of 0.5 the growth
  // begins at about k = 0.2.
  startTime() = Now();
  endTime() = Now() + animationTime;
  if (ProgressGlow) ProgressGlow->SetActive(true);
  if (glowEmitter) glowEmitter->emission.enabled = true;
  co_await Yielders::Get(kGlowLeadSeconds);

  if (starsEmitter) starsEmitter->emission.enabled = true;
  if (ProgressStars) ProgressStars->SetActive(true);
  if (glowEmitter) glowEmitter->emission.enabled = true;
  PlayBarSound();

  if (Sliced()) {
    const float from = progressSprite->size.x;
    const float to = fullSizeX * FillFactor;
    // The callbacks hold the sprite and plain numbers instead of the bar, and test the sprite on
    // each call, as it may be gone before the tween ends.
    engine::Ref<engine::SpriteRenderer> sprite = progressSprite;
    OrvexTween::Value(
        0, 1, kSlicedSeconds, OrvexTweenEase::Linear,
        [sprite, from, to](float v) {
          if (sprite) sprite->size.x = from + v * (to - from);
        },
        [sprite, to] {
          if (sprite) sprite->size.x = to;
        });
  } else {
    // With filledScale 1, a full bar aims for 1.09 from its first step. The margin is applied in
    // this loop alone, so sliced bars and bars set without animation do not get it.
    while (Now() < endTime()) {
      // Once only: the grown share no longer equals a full bar.
      if (extraFullMargin && FillFactor == filledScale) FillFactor *= kExtraFullMargin;
      const float k = std::clamp((Now() - startTime()) / animationTime, 0.0f, 1.0f);
      transform()->set_localScale({startScaleX() + (FillFactor - startScaleX()) * k, 1, 1});
      co_await engine::NextFrame{};
    }
    // The last step in the loop may fall short of k = 1, so the final scale is set outright.
    transform()->set_localScale({FillFactor, 1, 1});
  }

  SetEmission(false);
  co_await Yielders::Get(kSparkleSeconds);
  if (ProgressStars) ProgressStars->SetActive(false);
  if (ProgressGlow) ProgressGlow->SetActive(false);
  // Ready for the next run.
  SetEmission(true);
  co_await engine::NextFrame{};
}

}  // namespace game
