#include "engine/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/GameObject.h"
#include "engine/Physics2DWorld.h"
#include "engine/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() { Release(); }

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Vector2 Joint2D::BodyPoint(const Rigidbody2D* body, Vector2 local) {
  Vector3 s = body->transform()->lossyScale();
  return {local.x * s.x, local.y * s.y};
}

void Joint2D::OnEnable() {
  configured_ = false;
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
