/*
 * Runs timed values as coroutines on a single component that Value creates when there is none.
 * Scale is built on Value: it tweens from 0 to 1 and maps that onto the two scales. Each routine
 * holds its own start time and callbacks, so several tweens can run side by side.
 */
#include "game/common/OrvexTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/InstanceSlot.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace game {
namespace {

// Float time: the same slack the engine's timed waits allow.
constexpr double kEps = 1e-6;

// Maps the elapsed share of the time to progress: for EaseOut, 0.25 gives 3 * 0.0625 - 2 *
// 0.015625 = 0.15625.
double Curve(OrvexTweenEase ease, double r) {
  switch (ease) {
    case OrvexTweenEase::EaseOut: {
      double b = std::clamp(r, 0.0, 1.0);
      return 3 * b * b - 2 * b * b * b;
    }
    case OrvexTweenEase::EaseInOutSine:
      return (1 - std::cos(std::numbers::pi * r)) / 2;
    case OrvexTweenEase::Linear:
      break;
  }
  return r;
}

// The callbacks are taken by value so that they live in the coroutine across its waits; references
// could dangle once the starter returns.
engine::Routine ValueRoutine(float from, float to, double time, OrvexTweenEase ease,
                             OrvexTween::FloatCallback callback,
                             OrvexTween::Callback completedCallback) {
  const double start = engine::Time::time();
  // A time of zero or less skips the loop, so the division by time below never sees zero.
  while (engine::Time::time() + kEps < start + time) {
    double p = std::clamp(Curve(ease, (engine::Time::time() - start) / time), 0.0, 1.0);
    if (callback) callback(from + (to - from) * static_cast<float>(p));
    co_await engine::NextFrame{};
  }
  // The loop ends without reaching the target, so this call delivers it exactly, free of rounding.
  if (callback) callback(to);
  co_await engine::NextFrame{};
  if (completedCallback) completedCallback();
}

}  // namespace

OrvexTween* OrvexTween::Instance() { return engine::InstanceSlot<OrvexTween>().get(); }

void OrvexTween::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void OrvexTween::Value(float from, float to, float time, OrvexTweenEase tweenType,
                       FloatCallback callback, Callback completedCallback) {
  auto& slot = engine::InstanceSlot<OrvexTween>();
  if (!slot) slot = engine::GameObject::Create(kObjectName)->AddComponent<OrvexTween>();
  slot->StartValue(from, to, time, tweenType, std::move(callback), std::move(completedCallback));
}

void OrvexTween::Scale(engine::GameObject* go, const engine::Vector3& from,
                       const engine::Vector3& to, float time, OrvexTweenEase tweenType,
                       Callback completedCallback) {
  // Held as a Ref and not as the raw pointer, because go may be destroyed while the tween is still
  // running.
  engine::Ref<engine::GameObject> target(go);
  Value(
      0, 1, time, tweenType,
      [target, from, to](float v) {
        if (!target) return;
        target->transform()->set_localScale(from + (to - from) * std::clamp(v, 0.0f, 1.0f));
      },
      std::move(completedCallback));
}

void OrvexTween::StartValue(float from, float to, float time, OrvexTweenEase tweenType,
                            FloatCallback callback, Callback completedCallback) {
  StartCoroutine(
      ValueRoutine(from, to, time, tweenType, std::move(callback), std::move(completedCallback)));
}

}  // namespace game
