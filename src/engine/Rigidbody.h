#pragma once
// A 3D rigid body on Bullet. The enabled solid colliders on its object and
// on children without a body of their own make its shape. Its settings
// reach the body before every step; a transform moved by code teleports
// the body (its velocity kept), and a dynamic body's pose is written back
// to its transform after the step. A kinematic body follows its transform
// and pushes what it meets. Deactivating the object or disabling the
// component takes the body out of the Bullet world.
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class Physics3DWorld;

// Frozen axes, in world axes: Bullet's linear and angular factors.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// Force and Acceleration act through the next step (Acceleration ignores
// the mass); Impulse and VelocityChange change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1;
  float drag = 0;  // Bullet's linear damping: the share of speed lost per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // World units per second; radians per second about each world axis.
  Vector3 velocity() const;
  void set_velocity(Vector3 v);
  Vector3 angularVelocity() const;
  void set_angularVelocity(Vector3 w);
  // The body's pose; setting it moves body and transform at once.
  Vector3 position() const;
  void set_position(Vector3 p);
  Quaternion rotation() const;
  void set_rotation(Quaternion q);
  bool IsSleeping() const;
  void WakeUp();

  // On dynamic bodies only. A force along a frozen axis does nothing there.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  btRigidBody* body() const { return body_; }

 private:
  friend class Physics3DWorld;
  // Its colliders' shapes are made: a torque needs the inertia they give.
  void Prepare();

  Physics3DWorld* physics_ = nullptr;
  btRigidBody* body_ = nullptr;
  btCompoundShape* compound_ = nullptr;  // when more than one collider, or one off centre
  std::vector<Collider*> solids_;        // in the order of the shape's children
  std::vector<Collider*> parts_;         // the colliders whose host it is, in any order
  bool shapeDirty_ = true;
  bool kinematicMade_ = false;
  float madeMass_ = -1;
  bool gravitySet_ = false;  // since the mass was last set
  Vector3 preStepVelocity_{0, 0, 0};
  // The pose last exchanged with the transform, as the transform reads it.
  Vector3 syncedPosition_{0, 0, 0};
  Quaternion syncedRotation_{1, 0, 0, 0};
  int slot_ = -1;  // in the physics world's list of bodies
};

}  // namespace engine
