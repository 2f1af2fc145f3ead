/*
 * Moves the dot, the pin and the pick by writing the z angle of their local rotations. The dot
 * advances in Update, while the pin and the pick are driven by tweens. Hits are judged by
 * comparing the dot's and the pin's angles as plain numbers, which works because NextAngle keeps
 * the pin away from the point where 360 meets 0. The pin in turn reads the dot's direction to
 * choose its next spot.
 */
#include "game/minigames/action/locksmith/LocksmithLock.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Time.h"
#include "engine/World.h"

namespace game {
namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

float LocalAngle(const engine::Transform& t) {
  // Rounded to a thousandth of a degree: an angle read back from the
  // rotation carries the noise of the round trip.
  float z = std::round(t.localEulerAngles().z * 1000) / 1000;
  // Runs after the rounding, which can itself produce 360: 359.9996 rounds to 360 and becomes 0. A
  // negative angle is lifted by a full turn, so -90 becomes 270.
  z = std::fmod(z, 360.0f);
  return z < 0 ? z + 360 : z;
}

void LocksmithDot::Start() { originalSpeed = speed; }

void LocksmithDot::Update() {
  rotZ += speed * static_cast<float>(engine::Time::deltaTime()) * direction;
  // Past a full turn either way the count restarts at 0 and the excess is dropped.
  if (rotZ > 360 || rotZ < -360) rotZ = 0;
  engine::Vector3 euler = transform()->localEulerAngles();
  euler.z = rotZ;
  transform()->set_localEulerAngles(euler);
  // The tint is chosen after the rotation is written, since IsInsideDot reads the transform.
  if (sprite) sprite->set_color(IsInsideDot() ? kGreen : kWhite);
}

bool LocksmithDot::IsInsideDot() const {
  if (!locksmithPin) return false;
  const float a = LocalAngle(*transform());
  const float b = LocalAngle(*locksmithPin->transform());
  // With half widths of 8 and 6, a pin at 100 is hit while the dot is strictly between 86 and 114.
  // No wrap at 360 is handled: the pin stays from 20 to 340, so the half widths together must not
  // exceed 20.
  return a + width > b - locksmithPin->width && a - width < b + locksmithPin->width;
}

void LocksmithDot::ResetSpeed() {
  // Further misses during the ramp are ignored, so they cannot hold the dot at zero. The ramp ends
  // at originalSpeed, so a dot that had reached 175 comes back at 100.
  if (!canReset) return;
  canReset = false;
  speed = 0;
  engine::Ref<LocksmithDot> self = this;
  ramp_ = engine::Tweens::Value(0, originalSpeed, kRampSeconds,
                                [self](float v) {
                                  if (self) self->speed = v;
                                })
              .SetEase(engine::Ease::InOutSine)
              .OnComplete([self] {
                if (self) self->canReset = true;
              });
}

void LocksmithDot::IncreaseSpeed() {
  // From 100, eight hits reach the limit of 300. std::clamp requires that originalSpeed is not
  // above kMaxSpeed.
  speed = std::clamp(speed + increaseSpeed, originalSpeed, kMaxSpeed);
  direction = -direction;
}

void LocksmithPin::Start() {
  if (!sprite) sprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
  if (sprite) {
    engine::Color c = sprite->color();
    c.a = 0;
    sprite->set_color(c);
  }
}

float LocksmithPin::normaliseAngle(float value, float start, float end) {
  const float width = end - start;
  return value - start - width * std::floor((value - start) / width) + start;
}

float LocksmithPin::NextAngle(float from, float step) {
  float angle = from + step;
  // The floor wraps both ways: 300 plus 100 gives 40, and 50 minus 120 gives 290. A result of 355
  // is then held at 340, and one of 5 at 20.
  angle -= 360 * std::floor(angle / 360);
  return std::clamp(angle, kLowest, kHighest);
}

void LocksmithPin::SetNewRotation(bool fadeIn) {
  if (fadeIn && sprite) {
    fade_.Kill();
    engine::Color c = sprite->color();
    c.a = 0;
    sprite->set_color(c);
    fade_ = engine::Tweens::Alpha(sprite.get(), 1, kFadeSeconds).SetEase(engine::Ease::InOutSine);
  }
  const float direction = locksmithDot ? locksmithDot->direction : 0;
  const int step =
      std::uniform_int_distribution<int>(kStepMin, kStepMax)(engine::World::Current().random());
  const float from = LocalAngle(*transform());
  const float to = NextAngle(from, direction * static_cast<float>(step));
  // The old turn is ended first, or two tweens would write the same angle. The new one runs
  // through the plain numbers, so going from 50 to 290 passes 240 degrees without crossing 0, in
  // about 0.55 seconds at 440 degrees per second.
  turn_.Kill();
  engine::Ref<LocksmithPin> self = this;
  turn_ = engine::Tweens::Value(from, to, std::abs(to - from) / kTurnSpeed, [self](float z) {
            if (!self) return;
            engine::Vector3 euler = self->transform()->localEulerAngles();
            euler.z = z;
            self->transform()->set_localEulerAngles(euler);
          }).SetEase(engine::Ease::InOutSine);
}

void LocksmithWiggle::StartWiggling() {
  shake_.Kill();
  engine::Ref<LocksmithWiggle> self = this;
  const float from = transform()->localEulerAngles().z;
  // The tween facility has no shake ease: an elastic in-out back and forth
  // gives the pick its jitter.
  shake_ = engine::Tweens::Value(from, kAngle, kSeconds,
                                 [self](float z) {
                                   if (!self) return;
                                   engine::Vector3 euler = self->transform()->localEulerAngles();
                                   euler.z = z;
                                   self->transform()->set_localEulerAngles(euler);
                                 })
               .SetEase(engine::Ease::InOutElastic)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

// The shake loops without end, so it runs until it is killed here or replaced by StartWiggling.
void LocksmithWiggle::StopWiggling() {
  shake_.Kill();
  engine::Tweens::Kill(gameObject());
}

}  // namespace game
