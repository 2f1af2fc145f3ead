/*
 * Enters a collider into the current 3D physics world when it is enabled and takes it out when it
 * is disabled or destroyed. It also builds the Bullet shapes for boxes and spheres, and forwards
 * the Physics settings and raycasts to the same world.
 */
#include "engine/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/Physics3D.h"
#include "engine/Physics3DWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace engine {

namespace {
// Bullet's margin sits inside a box; a thin box keeps a thinner one.
constexpr float kBoxMargin = 0.04f;
constexpr float kSmallest = 1e-4f;
}  // namespace

Collider::~Collider() {
  // Removal goes through the world recorded in the link, not the current one; a null link means
  // there is nothing to leave.
  if (link_.physics) link_.physics->Remove(this);
}

void Collider::OnEnable() { Physics3DWorld::Current().Add(this); }

void Collider::OnDisable() {
  if (link_.physics) link_.physics->Remove(this);
}

void Collider::OnDestroy() {
  if (link_.physics) link_.physics->Remove(this);
}

btCollisionShape* BoxCollider::MakeShape(Vector3 scale) const {
  // Bullet takes half extents: size 2 at scale 3 gives 3. The lower bound keeps a flat box from
  // having zero thickness.
  const Vector3 half = glm::max(glm::abs(size) * scale * 0.5f, Vector3(kSmallest));
  auto* box = new btBoxShape({half.x, half.y, half.z});
  box->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.5f));
  return box;
}

btCollisionShape* SphereCollider::MakeShape(Vector3 scale) const {
  // A sphere can't be stretched, so the largest axis counts: radius 0.5 at scale (1, 2, 3) gives
  // 1.5.
  const float s = std::max({scale.x, scale.y, scale.z});
  return new btSphereShape(std::max(std::abs(radius) * s, kSmallest));
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  // A hit on a body's part reports the body's transform, which may be that of a parent object.
  if (!collider) return nullptr;
  Rigidbody* body = collider->attachedRigidbody();
  return body ? body->transform() : collider->transform();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Physics3DWorld::Current().Raycast(ray, maxDistance, layerMask, hit);
}

bool Physics::queriesHitTriggers() { return Physics3DWorld::Current().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool on) { Physics3DWorld::Current().queriesHitTriggers = on; }
Vector3 Physics::gravity() { return Physics3DWorld::Current().gravity; }
void Physics::set_gravity(Vector3 g) { Physics3DWorld::Current().gravity = g; }

}  // namespace engine
