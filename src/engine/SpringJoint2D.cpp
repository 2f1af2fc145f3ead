/*
 * SpringOf turns the component's fields into Box2D's distance joint settings, and both Create and
 * Refresh go through it, so the two cannot disagree. Refresh compares its result with the live
 * joint and writes only when something differs. Moved anchors cannot be patched that way and make
 * it return false.
 */
#include "engine/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Rigidbody2D.h"

namespace engine {
namespace {

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }

// Box2D's longest length and shortest stable one.
constexpr float kLongest = 100000.0f;

// Stiffness and damping stay 0 for a rod, which is held by its equal length limits alone.
struct Spring {
  float stiffness = 0, damping = 0, length = 0, minLength = 0, maxLength = 0;
};

// The distance joint's settings: a spring free from its shortest length
// up, or, at frequency 0, a rod of the distance.
Spring SpringOf(const SpringJoint2D& j, const b2Body* a, const b2Body* b) {
  Spring s;
  // A distance of 0 or less becomes b2_linearSlop, so the joint is not given a zero length.
  s.length = std::clamp(j.distance, b2_linearSlop, kLongest);
  if (j.frequency > 0) {
    // Stiffness grows with mass: 1 kg against ground at frequency 1 and ratio 0.5 gives about 39.5
    // stiffness and 6.28 damping.
    b2LinearStiffness(s.stiffness, s.damping, j.frequency, std::max(j.dampingRatio, 0.0f), a, b);
    s.minLength = b2_linearSlop;
    s.maxLength = kLongest;
  } else {
    s.minLength = s.maxLength = s.length;
  }
  return s;
}

}  // namespace

void SpringJoint2D::Configure(Rigidbody2D* a, Rigidbody2D* b) {
  ConfigureConnectedAnchor(a, b);
  // This overwrites the distance field, so a value set by hand lasts only with
  // autoConfigureDistance off.
  if (autoConfigureDistance) distance = glm::distance(WorldAnchor(a), WorldConnectedAnchor(b));
}

b2Joint* SpringJoint2D::Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) {
  b2DistanceJointDef def;
  def.bodyA = a->body();
  def.bodyB = b ? b->body() : ground;
  def.localAnchorA = B2(LocalAnchor(a));
  def.localAnchorB = B2(LocalConnectedAnchor(b));
  def.collideConnected = enableCollision;
  Spring s = SpringOf(*this, def.bodyA, def.bodyB);
  def.stiffness = s.stiffness;
  def.damping = s.damping;
  def.length = s.length;
  def.minLength = s.minLength;
  def.maxLength = s.maxLength;
  KeepAnchors();
  return world.CreateJoint(&def);
}

bool SpringJoint2D::Refresh(b2Joint* joint) {
  if (AnchorsMoved()) return false;
  auto* spring = static_cast<b2DistanceJoint*>(joint);
  // Worked out afresh from the bodies, so a changed mass is picked up even when no field here has
  // changed.
  Spring s = SpringOf(*this, joint->GetBodyA(), joint->GetBodyB());
  // Leaving early matters: waking the bodies on every call would keep them from ever falling
  // asleep.
  if (spring->GetStiffness() == s.stiffness && spring->GetDamping() == s.damping &&
      spring->GetLength() == s.length && spring->GetMinLength() == s.minLength &&
      spring->GetMaxLength() == s.maxLength)
    return true;
  spring->SetStiffness(s.stiffness);
  spring->SetDamping(s.damping);
  spring->SetLength(s.length);
  spring->SetMinLength(s.minLength);  // first: it is clamped to the old maximum
  spring->SetMaxLength(s.maxLength);
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
  return true;
}

}  // namespace engine
