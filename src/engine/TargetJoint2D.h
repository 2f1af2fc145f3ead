#pragma once
// Pulls this body's anchor toward a world point, as a finger drags it: a
// Box2D mouse joint, a spring of `frequency` and `dampingRatio` whose pull
// never exceeds `maxForce`. Moving the target moves no joint; it only
// pulls elsewhere.
#include "engine/Joint2D.h"

namespace engine {

class TargetJoint2D : public Joint2D {
 public:
  Vector2 anchor{0, 0};  // on this body, in its local space
  Vector2 target{0, 0};  // world
  // When the joint is made: the target where the anchor is now.
  bool autoConfigureTarget = true;
  float maxForce = 1000;
  float dampingRatio = 1;
  float frequency = 5;  // per second

 protected:
  void Configure(Rigidbody2D* a, Rigidbody2D* b) override;
  b2Joint* Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) override;
  bool Refresh(b2Joint* joint) override;

 private:
  Vector2 madeAnchor_{0, 0};
};

}  // namespace engine
