#pragma once
// 3D colliders on Bullet (Physics3DWorld.h). Only enabled colliders on
// active objects take part. A solid collider is part of the shape of the
// first enabled Rigidbody on its object or a parent, placed in that body's
// frame; without one it is a static object that follows its transform. A
// trigger is a Bullet ghost object of its own that follows its transform
// (and so its body) and reports the bodies that overlap it.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Transform.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Physics3DWorld;
class Rigidbody;

// How a collider rubs and bounces. A contact bounces by the larger
// bounciness of its two sides and rubs by the mean of their frictions; a
// body with several colliders takes the first one's.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0;
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  Vector3 center{0, 0, 0};  // in the collider's own space
  bool isTrigger = false;
  PhysicsMaterial material;

  // The body whose shape this collider is part of, or null.
  Rigidbody* attachedRigidbody() const { return link_.host; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape in the collider's own space, scaled by its transform's world
  // scale (which it reads again whenever the shape is checked).
  virtual btCollisionShape* MakeShape(Vector3 scale) const = 0;
  // What the shape is made of: when it changes, the shape is made again.
  virtual Vector3 Dimensions() const = 0;

 private:
  friend class Physics3DWorld;
  friend class Rigidbody;
  // The collider's part in the Bullet world, kept by Physics3DWorld.
  struct Link {
    Physics3DWorld* physics = nullptr;
    Rigidbody* host = nullptr;            // the body it is a part of
    btCollisionShape* shape = nullptr;    // its own shape
    btCollisionObject* object = nullptr;  // a static object or ghost of its own
    float key[12] = {};                   // what the shape and its place were made of
    float placed[7] = {};                 // where its own object was put
    bool made = false;
    int slot = -1;  // in the physics world's list of colliders
    // The transforms from the collider up to its body (or the root) when
    // the body was looked for, and the world's bodies version then: while
    // both hold, the body found still is the first one up.
    std::vector<Transform*> chain;
    Rigidbody* chainHost = nullptr;
    long chainVersion = -1;
  };
  Link link_;
};

}  // namespace engine
