/*
 * Builds a Box2D wheel joint from the component's settings and keeps it in step with them. Create
 * fixes the anchors and the axis, while Refresh alone sets the spring and the motor on the live
 * joint. Angles are in degrees outside and radians inside Box2D.
 */
#include "engine/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// Stiffness depends on the masses of both bodies, so the same frequency gives new values after a
// mass change. A frequency of 0 or less leaves both at 0, which means no spring.
void SpringOf(const JointSuspension2D& s, const b2Body* a, const b2Body* b, float& stiffness,
              float& damping) {
  stiffness = damping = 0;
  if (s.frequency > 0)
    b2LinearStiffness(stiffness, damping, s.frequency, std::max(s.dampingRatio, 0.0f), a, b);
}

}  // namespace

float WheelJoint2D::jointTranslation() const {
  auto* j = static_cast<b2WheelJoint*>(joint());
  return j ? j->GetJointTranslation() : 0;
}

float WheelJoint2D::jointSpeed() const {
  auto* j = static_cast<b2WheelJoint*>(joint());
  return j ? j->GetJointAngularSpeed() / kDegToRad : 0;
}

void WheelJoint2D::Configure(Rigidbody2D* a, Rigidbody2D* b) { ConfigureConnectedAnchor(a, b); }

b2Joint* WheelJoint2D::Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) {
  b2WheelJointDef def;
  def.bodyA = a->body();
  def.bodyB = b ? b->body() : ground;
  Vector2 la = LocalAnchor(a), lb = LocalConnectedAnchor(b);
  def.localAnchorA.Set(la.x, la.y);
  def.localAnchorB.Set(lb.x, lb.y);
  float axis = suspension.angle * kDegToRad;
  // The axis is in body A's frame and turns with it: 90 degrees gives about (0, 1), the chassis's
  // own up.
  def.localAxisA.Set(std::cos(axis), std::sin(axis));
  def.collideConnected = enableCollision;
  KeepAnchors();
  madeAngle_ = suspension.angle;
  return world.CreateJoint(&def);
}

bool WheelJoint2D::Refresh(b2Joint* joint) {
  // Box2D cannot change a wheel joint's anchors or axis once made, so these edits return false.
  if (AnchorsMoved() || suspension.angle != madeAngle_) return false;
  auto* wheel = static_cast<b2WheelJoint*>(joint);
  float stiffness, damping;
  SpringOf(suspension, joint->GetBodyA(), joint->GetBodyB(), stiffness, damping);
  float speed = motor.motorSpeed * kDegToRad;
  bool changed = wheel->GetStiffness() != stiffness || wheel->GetDamping() != damping ||
                 wheel->IsMotorEnabled() != useMotor;
  if (useMotor)
    changed |=
        wheel->GetMotorSpeed() != speed || wheel->GetMaxMotorTorque() != motor.maxMotorTorque;
  if (!changed) return true;
  wheel->SetStiffness(stiffness);
  wheel->SetDamping(damping);
  wheel->EnableMotor(useMotor);
  wheel->SetMotorSpeed(speed);
  wheel->SetMaxMotorTorque(std::max(motor.maxMotorTorque, 0.0f));
  // Setting stiffness or damping does not wake a sleeping body, so both are woken here.
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
  return true;
}

}  // namespace engine
