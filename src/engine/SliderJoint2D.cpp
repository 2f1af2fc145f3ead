/*
 * Create builds the prismatic joint from the component's fields, and Refresh later brings the live
 * joint into line with them. Limits and motor can be changed in place, but the anchors and the
 * line's direction are fixed at creation, so a change there makes Refresh return false.
 */
#include "engine/SliderJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

}  // namespace

float SliderJoint2D::jointTranslation() const {
  // Without a live joint this reads 0, the same as a body that has not moved along the line.
  auto* j = static_cast<b2PrismaticJoint*>(joint());
  return j ? j->GetJointTranslation() : 0;
}

float SliderJoint2D::jointSpeed() const {
  auto* j = static_cast<b2PrismaticJoint*>(joint());
  return j ? j->GetJointSpeed() : 0;
}

void SliderJoint2D::Configure(Rigidbody2D* a, Rigidbody2D* b) { ConfigureConnectedAnchor(a, b); }

// The connected body (or ground) is Box2D's A: the line is in its frame and
// the translation is this body's.
b2Joint* SliderJoint2D::Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) {
  b2PrismaticJointDef def;
  def.bodyA = b ? b->body() : ground;
  def.bodyB = a->body();
  Vector2 la = LocalAnchor(a), lb = LocalConnectedAnchor(b);
  def.localAnchorA.Set(lb.x, lb.y);
  def.localAnchorB.Set(la.x, la.y);
  // A unit vector: 0 degrees gives (1, 0), 90 gives (0, 1) in A's frame.
  def.localAxisA.Set(std::cos(angle * kDegToRad), std::sin(angle * kDegToRad));
  // The bodies' present relative turn becomes the one the joint holds, so making it does not twist
  // them.
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.collideConnected = enableCollision;
  KeepAnchors();
  // Remembered so that Refresh can tell when the line has been turned since.
  madeAngle_ = angle;
  return world.CreateJoint(&def);
}

bool SliderJoint2D::Refresh(b2Joint* joint) {
  if (AnchorsMoved() || angle != madeAngle_) return false;
  auto* slider = static_cast<b2PrismaticJoint*>(joint);
  // Box2D requires lower <= upper, so limits entered the wrong way round, such as 3 and -1, are
  // sorted to -1..3.
  float lower = std::min(limits.min, limits.max), upper = std::max(limits.min, limits.max);
  // Motor and limit values count as a change only while their feature is on.
  bool changed = slider->IsMotorEnabled() != useMotor || slider->IsLimitEnabled() != useLimits;
  if (useMotor)
    changed |= slider->GetMotorSpeed() != motor.motorSpeed ||
               slider->GetMaxMotorForce() != motor.maxMotorTorque;
  if (useLimits) changed |= slider->GetLowerLimit() != lower || slider->GetUpperLimit() != upper;
  if (!changed) return true;
  slider->EnableMotor(useMotor);
  slider->SetMotorSpeed(motor.motorSpeed);
  slider->SetMaxMotorForce(std::max(motor.maxMotorTorque, 0.0f));
  slider->EnableLimit(useLimits);
  slider->SetLimits(lower, upper);
  // Sleeping bodies are not simulated, so both are woken for the new settings to act.
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
  return true;
}

}  // namespace engine
