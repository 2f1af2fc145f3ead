/*
 * Expresses a rod or a rope through the minimum and maximum length of a Box2D distance joint.
 * Create builds it from the current fields, and Refresh carries later field changes into the live
 * joint, or returns false without touching it when the anchors moved.
 */
#include "engine/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kLongest = 100000.0f;

// Keeps the length in a range Box2D accepts: a distance of 0 or below becomes b2_linearSlop.
float LengthOf(const DistanceJoint2D& j) { return std::clamp(j.distance, b2_linearSlop, kLongest); }

}  // namespace

void DistanceJoint2D::Configure(Rigidbody2D* a, Rigidbody2D* b) {
  ConfigureConnectedAnchor(a, b);
  if (autoConfigureDistance) distance = glm::distance(WorldAnchor(a), WorldConnectedAnchor(b));
}

b2Joint* DistanceJoint2D::Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) {
  b2DistanceJointDef def;
  def.bodyA = a->body();
  def.bodyB = b ? b->body() : ground;
  Vector2 la = LocalAnchor(a), lb = LocalConnectedAnchor(b);
  def.localAnchorA.Set(la.x, la.y);
  def.localAnchorB.Set(lb.x, lb.y);
  def.collideConnected = enableCollision;
  def.length = LengthOf(*this);
  def.maxLength = def.length;
  def.minLength = maxDistanceOnly ? b2_linearSlop : def.length;
  KeepAnchors();
  return world.CreateJoint(&def);
}

bool DistanceJoint2D::Refresh(b2Joint* joint) {
  if (AnchorsMoved()) return false;
  auto* rod = static_cast<b2DistanceJoint*>(joint);
  float length = LengthOf(*this);
  float minLength = maxDistanceOnly ? b2_linearSlop : length;
  if (rod->GetLength() == length && rod->GetMaxLength() == length &&
      rod->GetMinLength() == minLength)
    return true;
  // Going from 2 to 5, a minimum of 5 set first would be cut to the old maximum of 2. Raising the
  // maximum, then setting the minimum, then lowering the maximum works in both directions.
  rod->SetLength(length);
  rod->SetMaxLength(kLongest);  // the minimum is clamped to the maximum
  rod->SetMinLength(minLength);
  rod->SetMaxLength(length);
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
  return true;
}

}  // namespace engine
