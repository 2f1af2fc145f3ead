/*
 * Drives a Box2D revolute joint, converting between the fields' degrees and Box2D's radians.
 * Create sets only bodies, anchors and reference angle; the motor and limits are applied by
 * Refresh, which writes to the joint only when something differs.
 */
#include "engine/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

}  // namespace

// In degrees, and 0 while no joint exists.
float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointAngle() / kDegToRad : 0;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointSpeed() / kDegToRad : 0;
}

void HingeJoint2D::Configure(Rigidbody2D* a, Rigidbody2D* b) { ConfigureConnectedAnchor(a, b); }

// The connected body (or ground) is Box2D's A, so the joint's angle and
// speed are this body's.
b2Joint* HingeJoint2D::Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) {
  b2RevoluteJointDef def;
  def.bodyA = b ? b->body() : ground;
  def.bodyB = a->body();
  Vector2 la = LocalAnchor(a), lb = LocalConnectedAnchor(b);
  // The anchors are crossed over to match the swapped bodies: this body is B, so its own anchor
  // goes into localAnchorB.
  def.localAnchorA.Set(lb.x, lb.y);
  def.localAnchorB.Set(la.x, la.y);
  // Makes the joint angle 0 in the pose at creation, so limits are measured from there.
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.collideConnected = enableCollision;
  KeepAnchors();
  return world.CreateJoint(&def);
}

bool HingeJoint2D::Refresh(b2Joint* joint) {
  if (AnchorsMoved()) return false;
  auto* hinge = static_cast<b2RevoluteJoint*>(joint);
  bool changed = hinge->IsMotorEnabled() != useMotor || hinge->IsLimitEnabled() != useLimits;
  float speed = motor.motorSpeed * kDegToRad;
  // Box2D requires lower <= upper, so reversed limits are sorted: min 90 and max -45 give -45 to
  // 90.
  float lower = std::min(limits.min, limits.max) * kDegToRad;
  float upper = std::max(limits.min, limits.max) * kDegToRad;
  // Motor and limit values count as changes only while in use, so editing a disabled motor does
  // not wake the bodies.
  if (useMotor)
    changed |=
        hinge->GetMotorSpeed() != speed || hinge->GetMaxMotorTorque() != motor.maxMotorTorque;
  if (useLimits) changed |= hinge->GetLowerLimit() != lower || hinge->GetUpperLimit() != upper;
  if (!changed) return true;
  hinge->EnableMotor(useMotor);
  hinge->SetMotorSpeed(speed);
  hinge->SetMaxMotorTorque(std::max(motor.maxMotorTorque, 0.0f));
  hinge->EnableLimit(useLimits);
  hinge->SetLimits(lower, upper);
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
  return true;
}

}  // namespace engine
