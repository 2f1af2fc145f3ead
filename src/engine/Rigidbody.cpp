/*
 * Passes velocities, poses and forces between the engine's types and a Bullet body. While body_ is
 * null, velocities read zero, poses come from the transform, and forces and velocity writes are
 * dropped. Forces and torques run Prepare first, so that they meet the current shape and settings.
 */
#include "engine/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/Physics3DWorld.h"

namespace engine {
namespace {
btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (physics_) physics_->Remove(this);
}

void Rigidbody::OnEnable() { Physics3DWorld::Current().Add(this); }

void Rigidbody::OnDisable() {
  if (physics_) physics_->Remove(this);
}

void Rigidbody::OnDestroy() {
  if (physics_) physics_->Remove(this);
}

// A changed shape calls for a Sync of the physics world; otherwise this body alone is pushed.
void Rigidbody::Prepare() {
  if (!physics_) return;
  if (shapeDirty_)
    physics_->Sync();
  else
    physics_->PushBody(this);
}

Vector3 Rigidbody::velocity() const {
  return body_ ? FromBt(body_->getLinearVelocity()) : Vector3(0, 0, 0);
}

void Rigidbody::set_velocity(Vector3 v) {
  if (!body_ || isKinematic) return;
  body_->setLinearVelocity(ToBt(v));
  // Bullet does not wake a body when its velocity is set, and a sleeping one would not move.
  body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? FromBt(body_->getAngularVelocity()) : Vector3(0, 0, 0);
}

void Rigidbody::set_angularVelocity(Vector3 w) {
  if (!body_ || isKinematic) return;
  body_->setAngularVelocity(ToBt(w));
  body_->activate(true);
}

Vector3 Rigidbody::position() const {
  return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  if (!body_) return transform()->rotation();
  const btQuaternion q = body_->getWorldTransform().getRotation();
  // Bullet keeps w last, Quaternion takes it first.
  return {q.w(), q.x(), q.y(), q.z()};
}

void Rigidbody::set_position(Vector3 p) {
  // The transform comes first, as Prepare carries its pose to the body.
  transform()->set_position(p);
  Prepare();
}

void Rigidbody::set_rotation(Quaternion q) {
  transform()->set_rotation(q);
  Prepare();
}

bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!body_ || isKinematic) return;
  Prepare();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the mass, so this cancels it: mass 4 and an acceleration of 2
      // give a force of 8.
      body_->applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // setLinearVelocity ignores the linear factor, so frozen axes are masked here by their zero.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!body_ || isKinematic) return;
  Prepare();
  const btVector3 t = ToBt(torque);
  const btMatrix3x3& invInertia = body_->getInvInertiaTensorWorld();
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    // Inverting the inverse inertia gives the inertia, and inertia times angular acceleration is
    // the torque: 2 and 3 give 6.
    case ForceMode::Acceleration:
      // A body that cannot turn (no inertia yet) takes none.
      if (invInertia.determinant() != 0) body_->applyTorque(invInertia.inverse() * t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

}  // namespace engine
