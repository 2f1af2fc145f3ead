#pragma once
// The Bullet world behind 3D bodies and colliders, one per World. Once it
// has a body or a collider it steps in the world's fixed step (the
// Physics3D engine slot):
//   1. the bodies take their settings; transforms that code moved teleport
//      their bodies, and kinematic bodies follow their transforms;
//   2. every enabled collider on an active object becomes, or stays, part
//      of its body's shape, a static object or a ghost (Collider.h); one
//      whose shape, scale or place on its body changed is made again;
//   3. Bullet steps once by the fixed step; dynamic bodies' poses go back
//      to their transforms;
//   4. ghosts take their transforms' poses and find, by Bullet's own
//      narrow-phase test, the bodies' colliders that overlap them;
//   5. the messages of Collision.h go out: the enters and exits of the
//      step, solid contacts first, then triggers; who takes part and who
//      hears is ContactDispatch.h's rule.
// Objects destroyed or switched off leave the Bullet world at once.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Collision.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class Rigidbody;
struct Ray;
struct RaycastHit;

class Physics3DWorld {
 public:
  Physics3DWorld();
  ~Physics3DWorld();
  Physics3DWorld(const Physics3DWorld&) = delete;
  Physics3DWorld& operator=(const Physics3DWorld&) = delete;

  // The current world's.
  static Physics3DWorld& Current();

  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;

  // One step of dt seconds; the engine slot runs it with the fixed step.
  void Step(float dt);
  // Steps 1 and 2 alone, for queries between steps.
  void Sync();
  bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);

  btDiscreteDynamicsWorld& world() { return *world_; }
  size_t bodyCount() const { return bodies_.size(); }
  // Objects in the Bullet world: bodies, static colliders and ghosts.
  int objectCount() const;

 private:
  friend class Rigidbody;
  friend class Collider;
  struct Pair {
    Ref<Collider> a, b;
    Collider* rawA = nullptr;
    Collider* rawB = nullptr;
    bool operator==(const Pair& o) const { return rawA == o.rawA && rawB == o.rawB; }
  };
  struct TouchKey {
    Collider* a;
    Collider* b;
    size_t index;  // in touching_
  };
  struct Event {
    const char* message = nullptr;
    Pair pair;
    Collision seenByA;  // for a solid enter
  };

  void Install();
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* c);
  void Remove(Collider* c);
  void PushBody(Rigidbody* b);
  void PullBody(Rigidbody* b);
  void SyncCollider(Collider* c);
  Rigidbody* HostOf(Collider* c);
  void Unlink(Collider* c);
  void Compact();
  void DropPart(Collider* c, bool sendExits);
  void RebuildShape(Rigidbody* b);
  void Readd(Rigidbody* b);
  void PlaceOwn(Collider* c, bool force);
  Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
  void FindContacts();
  void FindOverlaps();
  void SendEvents();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btGhostPairCallback> ghostCallback_;  // outlives the broadphase's pair cache
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btCollisionShape> empty_;  // the shape of a body without solid colliders
  std::vector<Rigidbody*> bodies_;
  // In the order they came; a removed one leaves a hole until the next sync.
  std::vector<Collider*> colliders_;
  size_t holes_ = 0;
  long bodiesVersion_ = 0;  // bodies added or removed so far
  int ghosts_ = 0;
  std::vector<Pair> touching_;
  // touching_'s pairs sorted, each with its place there, to look this
  // step's up in; stale once a pair is taken out between steps.
  std::vector<TouchKey> touchingKeys_;
  bool touchingKeysStale_ = false;
  std::vector<Pair> overlapping_;
  std::vector<Event> events_;
  std::shared_ptr<Physics3DWorld*> self_;
  bool installed_ = false;
};

}  // namespace engine
