#pragma once
// This body turns about its anchor, held at the connected anchor: a Box2D
// revolute joint. The joint's angle is this body's turn relative to the
// connected body (or the world) since the joint was made, counter-clockwise
// positive, in degrees; the limits bound it and the motor drives its speed.
#include "engine/Joint2D.h"

namespace engine {

class HingeJoint2D : public AnchoredJoint2D {
 public:
  bool useMotor = false;
  JointMotor2D motor;
  bool useLimits = false;
  JointAngleLimits2D limits;

  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  void Configure(Rigidbody2D* a, Rigidbody2D* b) override;
  b2Joint* Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) override;
  bool Refresh(b2Joint* joint) override;
};

}  // namespace engine
