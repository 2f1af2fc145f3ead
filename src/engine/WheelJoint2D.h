#pragma once
// A wheel on a sprung axle: this body (the chassis) holds the connected
// body (the wheel) at the anchor, free to turn and to travel along the
// suspension's line against its spring. A Box2D wheel joint; the motor
// turns the wheel relative to the chassis (degrees per second against a
// torque).
#include "engine/Joint2D.h"

namespace engine {

class WheelJoint2D : public AnchoredJoint2D {
 public:
  JointSuspension2D suspension;
  bool useMotor = false;
  JointMotor2D motor;

  float jointTranslation() const;
  float jointSpeed() const;  // the wheel's turn, degrees per second

 protected:
  void Configure(Rigidbody2D* a, Rigidbody2D* b) override;
  b2Joint* Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) override;
  bool Refresh(b2Joint* joint) override;

 private:
  float madeAngle_ = 0;
};

}  // namespace engine
