#pragma once
// A box of `size` (full edge lengths) about the collider's centre.
#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};

 protected:
  btCollisionShape* MakeShape(Vector3 scale) const override;
  Vector3 Dimensions() const override { return size; }
};

}  // namespace engine
