/*
 * Converts joint anchors between scaled local space and world space, and ties a joint's lifetime
 * to the physics world. Enabling registers the component there, disabling destroys only its Box2D
 * joint, and destruction removes the registration. The anchor methods use the Box2D bodies
 * directly, so those must exist first.
 */
#include "engine/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/GameObject.h"
#include "engine/Physics2DWorld.h"
#include "engine/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() { Release(); }

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Vector2 Joint2D::BodyPoint(const Rigidbody2D* body, Vector2 local) {
  // Box2D's point conversions apply only position and rotation, so scale is multiplied in here.
  Vector3 s = body->transform()->lossyScale();
  return {local.x * s.x, local.y * s.y};
}

Vector2 AnchoredJoint2D::WorldAnchor(const Rigidbody2D* a) const {
  b2Vec2 p = a->body()->GetWorldPoint({LocalAnchor(a).x, LocalAnchor(a).y});
  return {p.x, p.y};
}

Vector2 AnchoredJoint2D::WorldConnectedAnchor(const Rigidbody2D* b) const {
  if (!b) return connectedAnchor;
  Vector2 local = LocalConnectedAnchor(b);
  b2Vec2 p = b->body()->GetWorldPoint({local.x, local.y});
  return {p.x, p.y};
}

void AnchoredJoint2D::ConfigureConnectedAnchor(const Rigidbody2D* a, const Rigidbody2D* b) {
  if (!autoConfigureConnectedAnchor) return;
  Vector2 world = WorldAnchor(a);
  if (!b) {
    connectedAnchor = world;
    return;
  }
  b2Vec2 local = b->body()->GetLocalPoint({world.x, world.y});
  Vector3 s = b->transform()->lossyScale();
  // Undoes the scaling of BodyPoint: a local x of 3 at scale 2 is stored as 1.5. A zero scale
  // gives 0 instead of a division by zero.
  connectedAnchor = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0};
}

void Joint2D::OnEnable() {
  configured_ = false;
  // physics_ stays set through a disable, so enabling again does not add the joint twice.
  if (!physics_) Physics2DWorld::Current().Add(this);
}

// The joint is made again at the next step after it is enabled again.
void Joint2D::OnDisable() {
  if (physics_ && joint_) {
    physics_->world().DestroyJoint(joint_);
    joint_ = nullptr;
  }
}

void Joint2D::OnDestroy() { Release(); }

void Joint2D::Release() {
  if (physics_) physics_->Remove(this);
}

}  // namespace engine
