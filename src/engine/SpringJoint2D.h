#pragma once
// A spring between this object's body and a connected body or a fixed world
// point: a Box2D distance joint whose stiffness and damping follow from the
// frequency and damping ratio and the bodies' masses.
#include "engine/Joint2D.h"

namespace engine {

class SpringJoint2D : public AnchoredJoint2D {
 public:
  // When the joint is made: the distance the anchors are apart.
  bool autoConfigureDistance = true;
  float distance = 1;
  float dampingRatio = 0;
  float frequency = 1;  // per second; 0 holds the distance rigidly

 protected:
  void Configure(Rigidbody2D* a, Rigidbody2D* b) override;
  b2Joint* Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) override;
  bool Refresh(b2Joint* joint) override;
};

}  // namespace engine
