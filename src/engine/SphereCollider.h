#pragma once
// A sphere about the collider's centre; the largest axis of the world
// scale scales its radius.
#include "engine/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  btCollisionShape* MakeShape(Vector3 scale) const override;
  Vector3 Dimensions() const override { return {radius, 0, 0}; }
};

}  // namespace engine
