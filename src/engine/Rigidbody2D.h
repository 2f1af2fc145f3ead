#pragma once
// A 2D physics body on Box2D. The enabled 2D colliders on its own object
// are its fixtures. Its settings reach the body before every step; a
// transform moved by code moves the body, and the body's pose is written
// back after the step. Deactivating the object disables the body;
// destroying the component removes it.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class b2Body;
class b2Fixture;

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

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  float drag = 0;  // linear damping
  float angularDrag = 0.05f;
  float mass = 1;  // whatever the colliders' areas
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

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

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  b2Body* body() const { return body_; }

 private:
  friend class Physics2DWorld;
  struct Shape {
    Ref<Collider2D> collider;
    b2Fixture* fixture = nullptr;
    float key[8] = {};
  };
  // Before a step: settings, fixtures and a pose moved by code.
  void PushToBody();
  // After a step: the frozen axes and the pose back to the transform.
  void PullFromBody();
  void SyncShapes();
  void Release();

  Physics2DWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Shape> shapes_;
  Vector2 pendingVelocity_{0, 0};
  float pendingAngularVelocity_ = 0;
  float appliedMass_ = -1;
  // The pose last exchanged with the transform, as the transform reads it.
  Vector2 syncedPosition_{0, 0};
  float syncedAngle_ = 0;
  Vector2 preStepPosition_{0, 0};
};

}  // namespace engine
