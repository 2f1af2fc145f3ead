#pragma once
// Queries of the 3D world (Physics3DWorld.h): rays through a camera's
// screen point and the world's gravity. A query first brings the Bullet
// world up to the scene as it stands, so what was placed this frame is hit.
#include <limits>

#include "engine/Camera.h"
#include "engine/Physics2D.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics {
 public:
  // The first collider along the ray within maxDistance, on a layer of the
  // mask; triggers count unless queriesHitTriggers is off.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool on);
  static Vector3 gravity();
  static void set_gravity(Vector3 g);
};

}  // namespace engine
