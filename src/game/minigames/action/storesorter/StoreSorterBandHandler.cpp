/*
 * Drives the conveyor from one value, speedX. A tween brings it up or down, the IncreaseSpeed
 * coroutine raises it once the run-up ends, and Update turns it into texture scroll. Killing the
 * old tween before each new one keeps a single run-up or run-down writing speedX.
 */
#include "game/minigames/action/storesorter/StoreSorterBandHandler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

void StoreSorterBandHandler::Start() {
  if (!material)
    if (auto* r = GetComponent<engine::MeshRenderer>()) material = r->material;
}

void StoreSorterBandHandler::StartBand() {
  started = true;
  TweenSpeed(0, oldSpeedX, true);
}

void StoreSorterBandHandler::StopBand() {
  started = false;
  oldSpeedX = speedX;
  // A ramp step must not come after the stop, nor a restart's run-up end
  // start a second ramp.
  if (ramp_.running()) StopCoroutine(ramp_);
  TweenSpeed(speedX, 0, false);
}

void StoreSorterBandHandler::TweenSpeed(float from, float to, bool thenRamp) {
  speedTween_.Kill();
  engine::Ref<StoreSorterBandHandler> self = this;
  speedTween_ = engine::Tweens::Value(from, to, kRunUpSeconds, [self](float v) {
                  if (self) self->speedX = v;
                }).SetEase(engine::Ease::InOutSine);
  if (thenRamp)
    speedTween_.OnComplete([self] {
      if (!self || !self->started) return;
      if (self->ramp_.running()) self->StopCoroutine(self->ramp_);
      self->ramp_ = self->StartCoroutine(self->IncreaseSpeed());
    });
}

engine::Routine StoreSorterBandHandler::IncreaseSpeed() {
  while (started) {
    // The first step comes as soon as the run-up ends: a speed of 2 becomes 2.25, then 2.5 after
    // 2.5 seconds, up to 6. spawnRate falls alongside, from 0.85 to 0.80 and on, and a stop does
    // not put it back.
    speedX = std::clamp(speedX + kSpeedStep, 0.0f, kTopSpeed);
    spawnRate = std::clamp(spawnRate - kRateStep, kShortestRate, kLongestRate);
    co_await engine::WaitForSeconds(kStepSeconds);
  }
}

void StoreSorterBandHandler::IncreaseOffset(float x, float y) {
  offsetX += x;
  offsetY += y;
  if (material) material->mainTextureOffset = {offsetX, offsetY};
}

void StoreSorterBandHandler::Update() {
  IncreaseOffset(speedX * static_cast<float>(engine::Time::deltaTime()), 0);
}

}  // namespace game
