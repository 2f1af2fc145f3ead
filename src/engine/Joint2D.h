#pragma once
// The base of 2D joints: this object's body to a connected body, or to a
// fixed world point when there is none. The Box2D joint is made before the
// first step that finds both bodies, made again when its bodies or anchors
// change, and removed when the component is disabled or destroyed or a
// body goes.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Physics2DWorld;
class Rigidbody2D;

class Joint2D : public Behaviour {
 public:
  ~Joint2D() override;

  // Null: the joint holds on to a fixed world point.
  Ref<Rigidbody2D> connectedBody;
  bool enableCollision = false;

  // The body on this object.
  Rigidbody2D* attachedRigidbody() const;
  b2Joint* joint() const { return joint_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The joint's settings in a body's own frame: a local point scaled by the
  // body's transform.
  static Vector2 BodyPoint(const Rigidbody2D* body, Vector2 local);
  // Once per enabling, before the first joint is made.
  virtual void Configure(Rigidbody2D* a, Rigidbody2D* b) = 0;
  // Without a connected body (b null) the joint holds on to ground.
  virtual b2Joint* Create(b2World& world, Rigidbody2D* a, Rigidbody2D* b, b2Body* ground) = 0;
  // Pushes settings before a step; false when the joint must be made again.
  virtual bool Refresh(b2Joint* joint) = 0;

 private:
  friend class Physics2DWorld;
  void Release();

  Physics2DWorld* physics_ = nullptr;
  b2Joint* joint_ = nullptr;
  const Rigidbody2D* madeA_ = nullptr;
  const Rigidbody2D* madeB_ = nullptr;
  bool configured_ = false;
};

}  // namespace engine
