#pragma once
// A 2D physics body on Box2D. The enabled 2D colliders on its object and
// on children without a body of their own are its fixtures. Its settings
// reach the body before every step; a transform moved by code moves the
// body, and the body's pose is written back after the step. Deactivating
// the object or disabling the component takes the body out of the
// simulation; destroying the component removes it.
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2DWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class RigidbodyConstraints2D : unsigned {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// A force acts through the next step; an impulse changes the velocity now.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  float drag = 0;  // linear damping
  float angularDrag = 0.05f;
  // Whatever the colliders' areas, unless useAutoMass takes the mass from
  // their areas and densities.
  float mass = 1;
  bool useAutoMass = false;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
  // For its colliders that have none of their own.
  std::optional<PhysicsMaterial2D> sharedMaterial;
  // Layers (a mask) whose colliders its colliders never touch or trigger.
  int excludeLayers = 0;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void set_isKinematic(bool on) {
    bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  }

  // World units per second; before the body exists, what it starts with.
  Vector2 velocity() const;
  void set_velocity(Vector2 v);
  // Degrees per second.
  float angularVelocity() const;
  void set_angularVelocity(float degrees);
  // The body's pose; setting it moves the body at once and the transform
  // after the next step.
  Vector2 position() const;
  void set_position(Vector2 p);
  float rotation() const;  // degrees
  void set_rotation(float degrees);
  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  // Sleep stops the body until something touches it, a force reaches it or
  // WakeUp.
  void Sleep();
  void WakeUp();

  // Forces and impulses act on dynamic bodies only, at the centre of mass
  // unless at a world point; a relative force is in the body's own axes.
  // Torque is in Box2D's units (radians); as an impulse it turns the body
  // by torque / inertia radians per second.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Carried to the pose through the next step by a velocity for that step,
  // so what lies in between is pushed or touched; the velocity is given back
  // afterwards. Meant for kinematic bodies.
  void MovePosition(Vector2 p);
  void MoveRotation(float degrees);

  // In the body's own frame; and in the world.
  Vector2 centerOfMass() const;
  Vector2 worldCenterOfMass() const;
  float inertia() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  b2Body* body() const { return body_; }

 private:
  friend class Physics2DWorld;
  // Before a step: settings, a pose moved by code and, in the step, a move.
  void PushToBody(bool withMoves = true);
  // Once its fixtures are made: our mass over theirs.
  void ApplyMass();
  // Before an impulse: the mass it divides by.
  void Prepare();
  // After a step: the frozen axes, a move's velocity given back, and the
  // pose back to the transform.
  void PullFromBody();
  void Release();

  Physics2DWorld* physics_ = nullptr;
  int slot_ = -1;  // in the physics world's list of bodies
  b2Body* body_ = nullptr;
  Vector2 pendingVelocity_{0, 0};
  float pendingAngularVelocity_ = 0;
  float appliedMass_ = -1;
  bool massDirty_ = true;
  bool synced_ = false;  // its colliders have been made fixtures
  std::optional<Vector2> moveTo_;
  std::optional<float> turnTo_;  // radians
  bool moving_ = false;
  Vector2 keptVelocity_{0, 0};
  float keptAngularVelocity_ = 0;
  // The pose last exchanged with the transform, as the transform reads it.
  Vector2 syncedPosition_{0, 0};
  Quaternion syncedRotation_{1, 0, 0, 0};
  // The body's pose last written to the transform.
  Vector2 pulledPosition_{0, 0};
  float pulledAngle_ = 0;
  Vector2 preStepPosition_{0, 0};
};

}  // namespace engine
