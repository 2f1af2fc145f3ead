/*
 * Builds a Box2D weld joint from the fields and keeps its spring in step with them. Create and
 * Refresh both go through StiffnessOf, so they agree on the values.
 */
#include "engine/FixedJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Rigidbody2D.h"

namespace engine {
namespace {

// Turns frequency and damping ratio into Box2D's stiffness and damping, which also depend on the
// bodies' rotational inertia. A frequency of 0 or less leaves both at 0, which a weld joint treats
// as rigid.
void StiffnessOf(const FixedJoint2D& j, const b2Body* a, const b2Body* b, float& stiffness,
                 float& damping) {
  stiffness = damping = 0;
  if (j.frequency > 0)
    b2AngularStiffness(stiffness, damping, j.frequency, std::max(j.dampingRatio, 0.0f), a, b);
}

}  // namespace

void FixedJoint2D::Configure(Rigidbody2D* a, Rigidbody2D* b) { ConfigureConnectedAnchor(a, b); }

b2Joint* FixedJoint2D::Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) {
  b2WeldJointDef def;
  def.bodyA = a->body();
  def.bodyB = b ? b->body() : ground;
  Vector2 la = LocalAnchor(a), lb = LocalConnectedAnchor(b);
  def.localAnchorA.Set(la.x, la.y);
  def.localAnchorB.Set(lb.x, lb.y);
  // The angle to hold is the present difference: bodies at 10 and 40 degrees keep 30 between them.
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.collideConnected = enableCollision;
  StiffnessOf(*this, def.bodyA, def.bodyB, def.stiffness, def.damping);
  KeepAnchors();
  return world.CreateJoint(&def);
}

bool FixedJoint2D::Refresh(b2Joint* joint) {
  if (AnchorsMoved()) return false;
  auto* weld = static_cast<b2WeldJoint*>(joint);
  float stiffness, damping;
  StiffnessOf(*this, joint->GetBodyA(), joint->GetBodyB(), stiffness, damping);
  if (weld->GetStiffness() == stiffness && weld->GetDamping() == damping) return true;
  weld->SetStiffness(stiffness);
  weld->SetDamping(damping);
  // Sleeping bodies are not solved, so without waking them the new spring would have no effect
  // yet.
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
  return true;
}

}  // namespace engine
