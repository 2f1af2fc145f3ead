#pragma once
// The glide the city's picture takes back to its rest size and place.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/Transform.h"

namespace game {

// Both glides back to rest take this long.
inline constexpr float kCityGlideSeconds = 0.4f;

// Spherical interpolation: turns the direction by the fraction t of the
// angle between the two and moves the length linearly. A zero vector has no
// direction, so towards or from it the step is a straight one.
inline engine::Vector3 SlerpVector(const engine::Vector3& a, const engine::Vector3& b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  const float length = la + (lb - la) * t;
  if (la <= 0 || lb <= 0) return a + (b - a) * t;
  const engine::Vector3 na = a / la, nb = b / lb;
  const float angle = std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f));
  engine::Vector3 dir;
  if (angle < 1e-5f) {
    dir = na + (nb - na) * t;
  } else {
    dir = (std::sin((1 - t) * angle) * na + std::sin(t * angle) * nb) / std::sin(angle);
  }
  const float dl = glm::length(dir);
  return dl > 0 ? dir / dl * length : b;
}

}  // namespace game
