// The standard ease curves (the usual Penner forms).
#include <cmath>
#include <numbers>

#include "engine/Tween.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42, and OutBack
// mirrors that with a peak near 1.1.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas that meet at height 1. n equals d * d, so the first reaches 1 exactly at t = 1/d;
// each later one is centred on its own span and lifted by its constant. For t = 0.5 the second
// applies: 0.5 - 1.5/d is about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// t strictly inside 0..1.
float Curve(Ease ease, float t) {
  // Time left. The Out curves are the In curves turned around, 1 - f(1 - t).
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      // The factor 2 makes both halves meet at 0.5. At t = 0.75 the second half gives 1 - 0.5 *
      // 0.5 / 2 = 0.875.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - u * u * u * u;
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1 - u * u * u * u * u;
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
      // Tends to 2^-10 rather than 0 at the start; EvaluateEase supplies the exact 0.
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 - (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::InOutBack:
      return t < 0.5f
                 ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                 : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) /
                       2;
    case Ease::InElastic:
      // The phase shift puts the sine at -1 when t = 1, so the curve arrives at 1.
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      return t < 0.5f
                 ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                 : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) /
                           2 +
                       1;
    case Ease::InBounce:
      return 1 - OutBounce(u);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
      // OutBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // A value without a case above eases linearly.
  return t;
}

}  // namespace

// Results between the ends may leave 0..1, as the back and elastic curves do. The negated first
// test also sends NaN to 0.
float EvaluateEase(Ease ease, float t) {
  // Exact ends, so that a tween finishes on its end value whatever the curve.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Curve(ease, t);
}

}  // namespace engine
