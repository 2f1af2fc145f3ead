#pragma once
// Keeps this body's anchor at `distance` from the connected anchor: a rod,
// or with maxDistanceOnly a rope that goes slack when shorter. A Box2D
// distance joint without a spring.
#include "engine/Joint2D.h"

namespace engine {

class DistanceJoint2D : public AnchoredJoint2D {
 public:
  // When the joint is made: the distance the anchors are apart.
  bool autoConfigureDistance = true;
  float distance = 1;
  bool maxDistanceOnly = false;

 protected:
  void Configure(Rigidbody2D* a, Rigidbody2D* b) override;
  b2Joint* Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) override;
  bool Refresh(b2Joint* joint) override;
};

}  // namespace engine
