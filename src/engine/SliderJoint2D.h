#pragma once
// This body slides along a line through the connected anchor and keeps its
// turn: a Box2D prismatic joint. The line runs at `angle` degrees in the
// connected body's frame (the world's without one); the translation is how
// far this body's anchor has moved along it, which the limits bound and the
// motor drives (a speed in units per second against a force).
#include "engine/Joint2D.h"

namespace engine {

class SliderJoint2D : public AnchoredJoint2D {
 public:
  float angle = 0;
  bool useMotor = false;
  JointMotor2D motor;
  bool useLimits = false;
  JointTranslationLimits2D limits;

  float jointTranslation() const;
  float jointSpeed() const;

 protected:
  void Configure(Rigidbody2D* a, Rigidbody2D* b) override;
  b2Joint* Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) override;
  bool Refresh(b2Joint* joint) override;

 private:
  float madeAngle_ = 0;
};

}  // namespace engine
