#pragma once
// Holds this body to the connected one (or the world) as they were when the
// joint was made: a Box2D weld joint, rigid at frequency 0, else springy in
// its turn.
#include "engine/Joint2D.h"

namespace engine {

class FixedJoint2D : public AnchoredJoint2D {
 public:
  float dampingRatio = 0;
  float frequency = 0;  // per second

 protected:
  void Configure(Rigidbody2D* a, Rigidbody2D* b) override;
  b2Joint* Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) override;
  bool Refresh(b2Joint* joint) override;
};

}  // namespace engine
