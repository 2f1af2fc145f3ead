#include "engine/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Rigidbody2D.h"

namespace engine {
namespace {

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 Ours(b2Vec2 v) { return {v.x, v.y}; }

// Box2D's longest length and shortest stable one.
constexpr float kLongest = 100000.0f;

struct Spring {
  float stiffness = 0, damping = 0, length = 0, minLength = 0, maxLength = 0;
};

// The distance joint's settings: a spring free from its shortest length
// up, or, at frequency 0, a rod of the distance.
Spring SpringOf(const SpringJoint2D& j, const b2Body* a, const b2Body* b) {
  Spring s;
  s.length = std::clamp(j.distance, b2_linearSlop, kLongest);
  if (j.frequency > 0) {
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
  Vector2 worldAnchor = Ours(a->body()->GetWorldPoint(B2(BodyPoint(a, anchor))));
  if (autoConfigureConnectedAnchor) {
    if (b) {
      Vector2 local = Ours(b->body()->GetLocalPoint(B2(worldAnchor)));
      Vector3 s = b->transform()->lossyScale();
      connectedAnchor = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0};
    } else {
      connectedAnchor = worldAnchor;
    }
  }
  if (autoConfigureDistance) {
    Vector2 other =
        b ? Ours(b->body()->GetWorldPoint(B2(BodyPoint(b, connectedAnchor)))) : connectedAnchor;
    distance = glm::distance(worldAnchor, other);
  }
}

b2Joint* SpringJoint2D::Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) {
  b2DistanceJointDef def;
  def.bodyA = a->body();
  def.bodyB = b ? b->body() : ground;
  def.localAnchorA = B2(BodyPoint(a, anchor));
  def.localAnchorB = B2(b ? BodyPoint(b, connectedAnchor) : connectedAnchor);
  def.collideConnected = enableCollision;
  Spring s = SpringOf(*this, def.bodyA, def.bodyB);
  def.stiffness = s.stiffness;
  def.damping = s.damping;
  def.length = s.length;
  def.minLength = s.minLength;
  def.maxLength = s.maxLength;
  madeAnchor_ = anchor;
  madeConnectedAnchor_ = connectedAnchor;
  return world.CreateJoint(&def);
}

bool SpringJoint2D::Refresh(b2Joint* joint) {
  if (anchor != madeAnchor_ || connectedAnchor != madeConnectedAnchor_) return false;
  auto* spring = static_cast<b2DistanceJoint*>(joint);
  Spring s = SpringOf(*this, joint->GetBodyA(), joint->GetBodyB());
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
