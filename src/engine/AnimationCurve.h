#pragma once
// A curve of keys (time, value, in and out slopes) evaluated with cubic
// Hermite segments, as animation data uses for eases and shapes. Outside
// its keys it clamps, loops or ping-pongs.
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  Keyframe() = default;
  Keyframe(float t, float v, float in = 0, float out = 0)
      : time(t), value(v), inTangent(in), outTangent(out) {}
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // in time order
  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
  // From (0, 0) to (1, 1) in a straight line.
  static AnimationCurve Linear01();

  // 0 without keys; a key's own value at its time. Keys sharing a time give
  // the later key's value from that time on.
  float Evaluate(float time) const;
};

}  // namespace engine
