#pragma once
// What the 3D contact messages carry. After each 3D physics step the world
// sends, by name, to the objects of both colliders (and to the object of a
// collider's body when that is another one):
//   "OnTriggerEnter", "OnTriggerExit" with the other Collider* when either
//   collider is a trigger;
//   "OnCollisionEnter", "OnCollisionExit" with a Collision seen from the
//   receiver's side otherwise.
// Only pairs with a body on at least one side send anything. A collider
// switched off mid-contact ends its contacts with exits at the next step;
// nothing is sent about a collider destroyed by the time the messages go
// out. The pointers hold for the call only.
#include <vector>

#include "engine/Transform.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

inline constexpr const char* kOnTriggerEnter = "OnTriggerEnter";
inline constexpr const char* kOnTriggerExit = "OnTriggerExit";
inline constexpr const char* kOnCollisionEnter = "OnCollisionEnter";
inline constexpr const char* kOnCollisionExit = "OnCollisionExit";

struct ContactPoint {
  Vector3 point{0, 0, 0};   // world, on the other collider's surface
  Vector3 normal{0, 0, 0};  // the way the receiver is pushed
  float separation = 0;     // negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;       // the other
  Collider* otherCollider = nullptr;  // the receiver's
  Rigidbody* rigidbody = nullptr;     // the other's body, or null
  GameObject* gameObject = nullptr;   // the other's object
  Transform* transform = nullptr;
  // The other's velocity less the receiver's, as they were before the step
  // that brought them together.
  Vector3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;  // empty on an exit
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
