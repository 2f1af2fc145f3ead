/*
 * Evaluates a keyed curve by first folding the time into the key range, then finding the segment
 * around it and blending its two keys with the cubic Hermite basis.
 */
#include "engine/AnimationCurve.h"

#include <cmath>

namespace engine {
namespace {

float Wrap(float t, float start, float end, WrapMode mode) {
  const float length = end - start;
  if (length <= 0 || mode == WrapMode::Clamp) return t < start ? start : (t > end ? end : t);
  float u = std::fmod(t - start, mode == WrapMode::PingPong ? 2 * length : length);
  // fmod keeps the sign of its first argument, so times before start need one period added.
  if (u < 0) u += mode == WrapMode::PingPong ? 2 * length : length;
  // Folds the second half of the period back: over 0 to 2, t = 3 gives u = 3, then 4 - 3 = 1.
  if (mode == WrapMode::PingPong && u > length) u = 2 * length - u;
  return start + u;
}

}  // namespace

AnimationCurve AnimationCurve::Linear01() { return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (keys.size() == 1 || !std::isfinite(time)) return keys.front().value;
  const float start = keys.front().time;
  const float end = keys.back().time;
  float t = time;
  if (t < start) t = Wrap(t, start, end, preWrapMode);
  if (t > end) t = Wrap(t, start, end, postWrapMode);

  // The last segment that starts at or before t.
  size_t i = 0;
  while (i + 2 < keys.size() && keys[i + 1].time <= t) ++i;
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  const float dt = b.time - a.time;
  // Keys sharing a time would divide by zero below, so the value steps instead.
  if (dt <= 0) return t >= b.time ? b.value : a.value;
  const float s = (t - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
