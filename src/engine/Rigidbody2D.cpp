/*
 * Keeps a Box2D body and a Transform in step. OnEnable makes the body from the transform and the
 * fields; before a step PushToBody brings settings, poses moved by code and pending moves to the
 * body, and after it PullFromBody writes the pose back. The synced values hold what the transform
 * last read and the pulled values what the body last gave, so a change on either side can be told
 * from an echo of the other. Impulses act at once, so they run Prepare to have fixtures and mass
 * ready; forces wait for the step.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Physics2DWorld.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 1 / kRadToDeg;

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// The turn about z, whatever the transform's other angles.
float AngleOf(const Transform* t) {
  // Turns the x axis and measures its angle in the xy plane, so the result lies between -pi and
  // pi: a quarter turn about z gives (0, 1) and pi/2.
  Vector3 right = t->rotation() * Vector3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

Vector2 PlanePosition(const Transform* t) { return Vector2(t->position()); }

}  // namespace

Rigidbody2D::~Rigidbody2D() { Release(); }

void Rigidbody2D::OnEnable() {
  if (body_) {
    // The body outlives a disable with its fixtures and velocity, so it is only switched on again;
    // a transform moved in the meantime still differs from the synced pose and is carried over by
    // PushToBody.
    body_->SetEnabled(true);
    return;
  }
  Physics2DWorld& physics = Physics2DWorld::Current();
  b2BodyDef def;
  def.type = ToBox2D(bodyType);
  syncedPosition_ = PlanePosition(transform());
  syncedRotation_ = transform()->rotation();
  pulledPosition_ = syncedPosition_;
  pulledAngle_ = AngleOf(transform());
  def.position.Set(syncedPosition_.x, syncedPosition_.y);
  def.angle = pulledAngle_;
  def.linearVelocity.Set(pendingVelocity_.x, pendingVelocity_.y);
  def.angularVelocity = pendingAngularVelocity_ * kDegToRad;
  def.gravityScale = gravityScale;
  def.linearDamping = drag;
  def.angularDamping = angularDrag;
  def.fixedRotation = Has(constraints, RigidbodyConstraints2D::FreezeRotation);
  body_ = physics.world().CreateBody(&def);
  appliedMass_ = -1;
  massDirty_ = true;
  synced_ = false;
  physics.Add(this);
}

void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { Release(); }

void Rigidbody2D::Release() {
  if (!physics_) return;
  // A copy, so the world can still be reached for DestroyBody whatever Remove does to physics_.
  // DestroyBody frees the fixtures too.
  Physics2DWorld* physics = physics_;
  physics->Remove(this);
  if (body_) physics->world().DestroyBody(body_);
  body_ = nullptr;
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::set_velocity(Vector2 v) {
  pendingVelocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void Rigidbody2D::set_angularVelocity(float degrees) {
  pendingAngularVelocity_ = degrees;
  if (body_) body_->SetAngularVelocity(degrees * kDegToRad);
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return PlanePosition(transform());
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

// A body put elsewhere wakes: asleep, its contacts would not be looked at.
void Rigidbody2D::set_position(Vector2 p) {
  if (body_) {
    // The transform still equals the synced pose, so PushToBody does not put the body back, and
    // PullFromBody writes the new place after the step unless the body is static.
    body_->SetTransform({p.x, p.y}, body_->GetAngle());
    body_->SetAwake(true);
  } else
    transform()->set_position({p.x, p.y, transform()->position().z});
}

float Rigidbody2D::rotation() const {
  return (body_ ? body_->GetAngle() : AngleOf(transform())) * kRadToDeg;
}

void Rigidbody2D::set_rotation(float degrees) {
  if (body_) {
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    body_->SetAwake(true);
  } else
    transform()->set_rotation(glm::angleAxis(degrees * kDegToRad, Vector3(0, 0, 1)));
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Prepare() {
  if (!body_ || !physics_) return;
  // Passing false leaves a pending MovePosition for the real step. Fixtures come before ApplyMass,
  // which reads the mass and inertia they give.
  PushToBody(false);
  if (!synced_) {
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
      if (c->isActiveAndEnabled() && c->attachedRigidbody() == this) physics_->SyncCollider(c);
    synced_ = true;
  }
  ApplyMass();
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!body_ || bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    Prepare();
    body_->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
  } else {
    body_->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
  }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_ || bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    Prepare();
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  } else {
    body_->ApplyForceToCenter({force.x, force.y}, true);
  }
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
  if (!body_) return;
  // Turns the direction only: on a body turned by 90 degrees, (1, 0) becomes (0, 1).
  b2Vec2 world = body_->GetWorldVector({force.x, force.y});
  AddForce({world.x, world.y}, mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    Prepare();
    body_->ApplyAngularImpulse(torque, true);
  } else {
    body_->ApplyTorque(torque, true);
  }
}

void Rigidbody2D::MovePosition(Vector2 p) { moveTo_ = p; }
void Rigidbody2D::MoveRotation(float degrees) { turnTo_ = degrees * kDegToRad; }

Vector2 Rigidbody2D::centerOfMass() const {
  if (!body_) return {0, 0};
  b2Vec2 c = body_->GetLocalCenter();
  return {c.x, c.y};
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return position();
  b2Vec2 c = body_->GetWorldCenter();
  return {c.x, c.y};
}

// Box2D gives this about the body's origin, not the centre of mass.
float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0; }

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // appliedMass_ is set to -1 under useAutoMass, so turning that off later brings the fixed mass
  // in here.
  if (!massDirty_ && (useAutoMass || appliedMass_ == mass)) return;
  massDirty_ = false;
  b2MassData md;
  body_->ResetMassData();
  if (useAutoMass) {
    appliedMass_ = -1;
    return;
  }
  // The fixtures give the centre and the inertia's shape; the mass is ours.
  body_->GetMassData(&md);
  // Box2D takes a mass of 0 as 1, so a tiny one is used instead.
  float m = std::max(mass, 1e-4f);
  if (!body_->GetFixtureList() || md.mass <= 0) {
    md.mass = m;
    md.center.SetZero();
    md.I = 0;
  } else {
    // Inertia grows with mass for the same shape: mass 4 and inertia 8 from the fixtures, with a
    // wanted mass of 1, give an inertia of 2.
    md.I *= m / md.mass;
    md.mass = m;
  }
  body_->SetMassData(&md);
  // The field as written, not m, or a mass below the floor would be applied again on each call.
  appliedMass_ = mass;
}

void Rigidbody2D::PushToBody(bool withMoves) {
  if (!body_ || !body_->IsEnabled()) return;
  b2BodyType type = ToBox2D(bodyType);
  if (body_->GetType() != type) {
    // SetType and SetFixedRotation make Box2D compute the mass from the fixtures again, so ours
    // must be put back by ApplyMass. Both are called only on a change.
    body_->SetType(type);
    massDirty_ = true;
  }
  body_->SetGravityScale(gravityScale);
  body_->SetLinearDamping(drag);
  body_->SetAngularDamping(angularDrag);
  bool fixedRotation = Has(constraints, RigidbodyConstraints2D::FreezeRotation);
  if (body_->IsFixedRotation() != fixedRotation) {
    body_->SetFixedRotation(fixedRotation);
    massDirty_ = true;
  }

  // A transform moved by code carries the body with it.
  Vector2 p = PlanePosition(transform());
  Quaternion q = transform()->rotation();
  if (p != syncedPosition_ || q != syncedRotation_) {
    b2Vec2 bp = body_->GetPosition();
    float ba = body_->GetAngle();
    // Position and angle are judged apart: a transform that was only shifted keeps the body's
    // exact angle.
    body_->SetTransform(p != syncedPosition_ ? b2Vec2(p.x, p.y) : bp,
                        q != syncedRotation_ ? AngleOf(transform()) : ba);
    body_->SetAwake(true);
    // A static body wakes what rests on it, or that would hang in the air.
    if (body_->GetType() == b2_staticBody)
      for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    syncedPosition_ = p;
    syncedRotation_ = q;
    // Marks the new pose as already given, so PullFromBody writes the transform only if the step
    // moves the body further.
    pulledPosition_ = {body_->GetPosition().x, body_->GetPosition().y};
    pulledAngle_ = body_->GetAngle();
  }
  // Only a real change: setting any velocity would keep the body awake.
  b2Vec2 v = body_->GetLinearVelocity();
  bool stop = (Has(constraints, RigidbodyConstraints2D::FreezePositionX) && v.x != 0) ||
              (Has(constraints, RigidbodyConstraints2D::FreezePositionY) && v.y != 0);
  if (stop) {
    if (Has(constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (Has(constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    body_->SetLinearVelocity(v);
  }
  b2Vec2 bp = body_->GetPosition();
  // Taken after a teleport, so a frozen axis is held at the new place.
  preStepPosition_ = {bp.x, bp.y};

  // A move: the velocity that gets there in one step, for this step only.
  if (!withMoves) return;
  moving_ = moveTo_ || turnTo_;
  if (moving_) {
    float dt = physics_ ? physics_->stepDt_ : 0;
    b2Vec2 lv = body_->GetLinearVelocity();
    keptVelocity_ = {lv.x, lv.y};
    keptAngularVelocity_ = body_->GetAngularVelocity();
    if (dt > 0) {
      // From x 1 to 2 in a step of 0.02 the velocity is 50. With no step length the move is
      // dropped.
      if (moveTo_) body_->SetLinearVelocity({(moveTo_->x - bp.x) / dt, (moveTo_->y - bp.y) / dt});
      if (turnTo_) body_->SetAngularVelocity((*turnTo_ - body_->GetAngle()) / dt);
    }
    body_->SetAwake(true);
    moveTo_.reset();
    turnTo_.reset();
  }
}

void Rigidbody2D::PullFromBody() {
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
  if (moving_) {
    moving_ = false;
    // Given back before the velocity is read below, so the speed used for the move does not last.
    body_->SetLinearVelocity({keptVelocity_.x, keptVelocity_.y});
    body_->SetAngularVelocity(keptAngularVelocity_);
  }
  b2Vec2 p = body_->GetPosition();
  b2Vec2 v = body_->GetLinearVelocity();
  bool freezeX = Has(constraints, RigidbodyConstraints2D::FreezePositionX);
  bool freezeY = Has(constraints, RigidbodyConstraints2D::FreezePositionY);
  if ((freezeX && p.x != preStepPosition_.x) || (freezeY && p.y != preStepPosition_.y)) {
    // Puts a frozen axis back where it stood before the step, which also undoes a MovePosition
    // along it.
    if (freezeX) p.x = preStepPosition_.x, v.x = 0;
    if (freezeY) p.y = preStepPosition_.y, v.y = 0;
    body_->SetTransform(p, body_->GetAngle());
    body_->SetLinearVelocity(v);
  }
  // Only what the step changed, so a transform's own value is not
  // rounded each step.
  Vector2 pos(p.x, p.y);
  float angle = body_->GetAngle();
  Transform* t = transform();
  if (pos != pulledPosition_) {
    t->set_position({pos.x, pos.y, t->position().z});
    // Read back rather than copied, as the transform may round the value; a mismatch would look to
    // PushToBody like a move by code.
    syncedPosition_ = PlanePosition(t);
    pulledPosition_ = pos;
  }
  if (angle != pulledAngle_) {
    t->set_rotation(glm::angleAxis(angle, Vector3(0, 0, 1)));
    syncedRotation_ = t->rotation();
    pulledAngle_ = angle;
  }
}

}  // namespace engine
