/*
 * Builds rotations from directions and blends between rotations, handling near-zero lengths before
 * dividing by them. LookAt passes the direction to its target on to LookRotation.
 */
#include "engine/LookRotation.h"

#include <algorithm>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {
constexpr float kTiny = 1e-6f;
}  // namespace

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::dot(forward, forward) < kTiny * kTiny) return {1, 0, 0, 0};
  Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < kTiny * kTiny) return glm::rotation(Vector3(0, 0, 1), f);
  r = glm::normalize(r);
  // Already of unit length, because f and r are perpendicular unit vectors.
  Vector3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

void LookAt(Transform& transform, const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 d = worldPosition - transform.position();
  if (glm::dot(d, d) < kTiny * kTiny) return;
  transform.set_rotation(LookRotation(d, worldUp));
}

Quaternion LerpRotation(const Quaternion& a, const Quaternion& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; a negative dot product means the negated one is nearer, so
  // blending towards it takes the short way.
  Quaternion to = glm::dot(a, b) < 0 ? -b : b;
  Quaternion q(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t,
               a.z + (to.z - a.z) * t);
  float len = glm::length(q);
  return len > kTiny ? q / len : b;
}

}  // namespace engine
