#include "engine/Rotations.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// Some unit vector perpendicular to the unit vector v.
Vector3 Perpendicular(const Vector3& v) {
  Vector3 axis = glm::cross(Vector3(1, 0, 0), v);
  if (glm::dot(axis, axis) < kTiny) axis = glm::cross(Vector3(0, 1, 0), v);
  return glm::normalize(axis);
}

}  // namespace

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < kTiny || lb < kTiny) return a + (b - a) * t;
  const Vector3 ua = a / la;
  const Vector3 ub = b / lb;
  const float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  // The turn's axis; for opposite directions any perpendicular one.
  Vector3 axis = glm::cross(ua, ub);
  if (glm::dot(axis, axis) < kTiny * kTiny) {
    if (cosine > 0) return ua * (la + (lb - la) * t);
    axis = Perpendicular(ua);
  } else {
    axis = glm::normalize(axis);
  }
  const Vector3 dir = glm::angleAxis(angle * t, axis) * ua;
  return dir * (la + (lb - la) * t);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Quaternion to = b;
  float cosine = glm::dot(a, b);
  if (cosine < 0) {
    to = -b;
    cosine = -cosine;
  }
  // Nearly the same rotation: the linear blend is exact enough and stays
  // clear of dividing by a vanishing sine.
  if (cosine > 1 - kTiny) return glm::normalize(a + (to - a) * t);
  const float angle = std::acos(std::min(cosine, 1.0f));
  const float s = std::sin(angle);
  return glm::normalize(a * (std::sin((1 - t) * angle) / s) + to * (std::sin(t * angle) / s));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const float lf = glm::length(from);
  const float lt = glm::length(to);
  if (lf < kTiny || lt < kTiny) return {1, 0, 0, 0};
  const Vector3 f = from / lf;
  const Vector3 u = to / lt;
  const float cosine = glm::dot(f, u);
  if (cosine < -1 + kTiny) return glm::angleAxis(glm::pi<float>(), Perpendicular(f));
  // Half-angle form: (1 + cos, sin * axis) normalised.
  const Vector3 c = glm::cross(f, u);
  return glm::normalize(Quaternion(1 + cosine, c.x, c.y, c.z));
}

}  // namespace engine
