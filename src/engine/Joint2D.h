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

// A joint holding on at a point of each body: `anchor` on this body and
// `connectedAnchor` on the connected one, each in its body's local space
// (a world point without a connected body).
class AnchoredJoint2D : public Joint2D {
 public:
  Vector2 anchor{0, 0};
  Vector2 connectedAnchor{0, 0};
  // When the joint is made: the connected anchor where the anchor is now.
  bool autoConfigureConnectedAnchor = true;

 protected:
  Vector2 WorldAnchor(const Rigidbody2D* a) const;
  Vector2 WorldConnectedAnchor(const Rigidbody2D* b) const;
  void ConfigureConnectedAnchor(const Rigidbody2D* a, const Rigidbody2D* b);
  // The anchors in their Box2D bodies' frames.
  Vector2 LocalAnchor(const Rigidbody2D* a) const { return BodyPoint(a, anchor); }
  Vector2 LocalConnectedAnchor(const Rigidbody2D* b) const {
    return b ? BodyPoint(b, connectedAnchor) : connectedAnchor;
  }
  // The joint is made again when its anchors moved since.
  bool AnchorsMoved() const {
    return anchor != madeAnchor_ || connectedAnchor != madeConnectedAnchor_;
  }
  void KeepAnchors() {
    madeAnchor_ = anchor;
    madeConnectedAnchor_ = connectedAnchor;
  }

 private:
  Vector2 madeAnchor_{0, 0};
  Vector2 madeConnectedAnchor_{0, 0};
};

// Motors and limits of the hinge, slider and wheel. Angles in degrees,
// speeds in degrees or units per second.
struct JointMotor2D {
  float motorSpeed = 0;
  float maxMotorTorque = 10000;  // a force for the slider
};
struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
};
struct JointTranslationLimits2D {
  float min = 0;
  float max = 1;
};
struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;  // per second
  float angle = 90;     // of the travel, in the body's own frame
};

}  // namespace engine
