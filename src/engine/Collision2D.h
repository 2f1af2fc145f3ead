#pragma once
// What the 2D contact messages carry. After each physics step the world
// sends, by name, to the objects of both colliders (and to the object of a
// collider's body when that is another one):
//   "OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D" with the other
//   Collider2D* when either collider is a trigger;
//   "OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D" with a
//   Collision2D seen from the receiver's side otherwise.
// A pair with neither side on a body, or both on static ones, sends nothing;
// nor does a solid pair of kinematic and static or kinematic colliders.
// A collider switched off or made anew mid-contact ends its contacts with
// exits; nothing is sent about a collider that has been destroyed by the
// time the messages go out. The pointers hold for the call only.
#include <vector>

#include "engine/Transform.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

inline constexpr const char* kOnTriggerEnter2D = "OnTriggerEnter2D";
inline constexpr const char* kOnTriggerStay2D = "OnTriggerStay2D";
inline constexpr const char* kOnTriggerExit2D = "OnTriggerExit2D";
inline constexpr const char* kOnCollisionEnter2D = "OnCollisionEnter2D";
inline constexpr const char* kOnCollisionStay2D = "OnCollisionStay2D";
inline constexpr const char* kOnCollisionExit2D = "OnCollisionExit2D";

struct ContactPoint2D {
  Vector2 point{0, 0};  // world
  // Away from the other collider, toward the receiver's: the way the
  // receiver is pushed.
  Vector2 normal{0, 0};
  float separation = 0;  // negative while the shapes overlap
  // What the solver pushed with in the step; 0 on an enter, measured before
  // the solver ran.
  float normalImpulse = 0;
  float tangentImpulse = 0;
  Vector2 relativeVelocity{0, 0};
  Collider2D* collider = nullptr;       // the other
  Collider2D* otherCollider = nullptr;  // the receiver's
  Rigidbody2D* rigidbody = nullptr;     // the other's body, or null
  Rigidbody2D* otherRigidbody = nullptr;
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other
  Collider2D* otherCollider = nullptr;  // the receiver's
  Rigidbody2D* rigidbody = nullptr;     // the other's body, or null
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;  // the other's object
  Transform* transform = nullptr;
  // The other's velocity less the receiver's, at the contact's start for an
  // enter, now for a stay.
  Vector2 relativeVelocity{0, 0};
  // Empty on an exit.
  std::vector<ContactPoint2D> contacts;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
