/*
 * Pulls a point of a body toward a world target through a Box2D mouse joint. Configure may first
 * put the target on the anchor, Create builds the joint, and Refresh carries later changes into it
 * or returns false when it no longer fits.
 */
#include "engine/TargetJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Rigidbody2D.h"

namespace engine {
namespace {

void SpringOf(const TargetJoint2D& j, const b2Body* a, const b2Body* b, float& stiffness,
              float& damping) {
  // Stiffness grows with mass and the square of the frequency: mass 2 at 5 per second and ratio 1
  // gives about 1974, with damping about 126. The floor keeps stiffness above zero.
  b2LinearStiffness(stiffness, damping, std::max(j.frequency, 1e-3f),
                    std::max(j.dampingRatio, 0.0f), a, b);
}

}  // namespace

void TargetJoint2D::Configure(Rigidbody2D* a, Rigidbody2D*) {
  if (!autoConfigureTarget) return;
  Vector2 local = BodyPoint(a, anchor);
  b2Vec2 p = a->body()->GetWorldPoint({local.x, local.y});
  target = {p.x, p.y};
}

// Held to the world only: a connected body plays no part.
b2Joint* TargetJoint2D::Create(b2World& world, Rigidbody2D* a, Rigidbody2D*, b2Body* ground) {
  b2MouseJointDef def;
  def.bodyA = ground;
  def.bodyB = a->body();
  Vector2 local = BodyPoint(a, anchor);
  b2Vec2 at = a->body()->GetWorldPoint({local.x, local.y});
  // Box2D holds the body's point that lies on the target when made: make it
  // there, then set the target.
  def.target = at;
  def.maxForce = std::max(maxForce, 0.0f);
  SpringOf(*this, def.bodyA, def.bodyB, def.stiffness, def.damping);
  madeAnchor_ = anchor;
  auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
  joint->SetTarget({target.x, target.y});
  return joint;
}

bool TargetJoint2D::Refresh(b2Joint* joint) {
  // A mouse joint has no setter for its body anchor, so a moved anchor can't be applied here.
  if (anchor != madeAnchor_) return false;
  auto* mouse = static_cast<b2MouseJoint*>(joint);
  float stiffness, damping;
  SpringOf(*this, joint->GetBodyA(), joint->GetBodyB(), stiffness, damping);
  b2Vec2 t = mouse->GetTarget();
  float force = std::max(maxForce, 0.0f);
  // Unchanged settings return early, as waking the body on every call would keep it from falling
  // asleep.
  if (t.x == target.x && t.y == target.y && mouse->GetStiffness() == stiffness &&
      mouse->GetDamping() == damping && mouse->GetMaxForce() == force)
    return true;
  mouse->SetTarget({target.x, target.y});
  mouse->SetStiffness(stiffness);
  mouse->SetDamping(damping);
  mouse->SetMaxForce(force);
  // The setters for stiffness, damping and force don't wake a sleeping body.
  joint->GetBodyB()->SetAwake(true);
  return true;
}

}  // namespace engine
