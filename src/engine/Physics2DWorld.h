#pragma once
// The Box2D world behind 2D bodies, colliders and joints, one per World.
// It steps in the world's fixed step (the Physics2D engine slot), once the
// world has a 2D body:
//   1. the bodies take their settings, and transforms that code moved
//      carry their bodies along;
//   2. every enabled collider on an active object becomes, or stays, a
//      fixture: of the first enabled body on its object or a parent (in
//      that body's frame), else of a static body of its own that follows
//      its transform; a collider whose shape, place or settings changed is
//      made again. One that excludes every layer, and weighs nothing (on
//      its own static body, or on a body that cannot turn and has a mass
//      of its own), has no part in the step and is none;
//   3. the joints are made, refreshed or made again;
//   4. Box2D steps; the bodies' poses go back to their transforms;
//   5. the contact messages of Collision2D.h go out, enters and exits in
//      the order Box2D met them, then the stays; who takes part and who
//      hears is ContactDispatch.h's rule.
// Box2D pairs a body only with dynamic ones; the triggers between a
// kinematic body and a static or kinematic one are found here after each
// step, by Box2D's own overlap test, so a kinematic body sets off static
// trigger areas as a dynamic one does. (Solid such pairs touch nothing.)
// The colliders' point and ray queries (Physics2D.h) do not go through it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Collision2D.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Joint2D;

class Physics2DWorld {
 public:
  Physics2DWorld();
  ~Physics2DWorld();
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  // The current world's.
  static Physics2DWorld& Current();

  Vector2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;

  // One step of dt seconds; the engine slot runs it with the fixed step.
  void Step(float dt);

  b2World& world() { return *world_; }
  // A static body at the origin: joints to a fixed world point hold on to it.
  b2Body* ground() const { return ground_; }
  // Bodies and joints in the Box2D world (the ground and the colliders'
  // own static bodies not counted).
  size_t bodyCount() const { return bodies_.size() - bodyHoles_; }
  size_t jointCount() const;
  // Colliders that are fixtures now.
  size_t fixtureCount() const { return linked_.size(); }
  // A fixture's collider's layer and exclusions, as the fixture was made.
  static const int* LayersOf(const Collider2D* c);

 private:
  friend class Rigidbody2D;
  friend class Joint2D;
  friend class Collider2D;
  class Listener;
  // A solid contact's points and velocity from fixture A's side; the
  // message's Collision2D is made of them only for a side that may hear.
  struct Seen {
    Vector2 relativeVelocity{0, 0};
    int count = 0;
    ContactPoint2D points[2];  // Box2D's most per contact
  };
  struct Event {
    bool enter = true;
    bool trigger = false;
    Ref<Collider2D> a, b;  // Box2D's fixture A and B
    Seen seenByA;
  };

  void Add(Rigidbody2D* body);
  void CompactBodies();
  void Remove(Rigidbody2D* body);
  void Add(Joint2D* joint);
  void Remove(Joint2D* joint);
  void SyncJoint(Joint2D* joint);
  void DropJointsOf(const Rigidbody2D* body);
  // Colliders and their fixtures.
  void SyncColliders();
  void SyncCollider(Collider2D* c);
  void DropFixture(Collider2D* c);
  void DropFixturesOf(const Rigidbody2D* body);
  // Contacts.
  void Began(b2Contact* contact);
  void Ended(b2Contact* contact);
  void PreSolve(b2Contact* contact);
  // Kinematic trigger pairs: fixture a on the kinematic body.
  struct Overlap {
    b2Fixture* a;
    b2Fixture* b;
    bool operator==(const Overlap&) const = default;
  };
  void FindKinematicOverlaps();
  void ForgetOverlapsOf(const b2Fixture* f);
  void SendEvents();
  void SendStays();
  static bool Wants(const std::string& message, const Collider2D* c);
  // Looks up again who hears the collider's stays if its components or
  // body changed; its bits of who hears.
  static unsigned char StayListeners(Collider2D* c);
  static bool WantsStay(bool trigger, const Collider2D* c);
  // A solid contact's points as fixture A sees them; measured: with the
  // step's impulses.
  static void See(b2Contact* contact, bool measured, Seen& seen);
  // The message's Collision2D for one side: A's as seen, B's turned round.
  static Collision2D SeenBy(const Seen& byA, Collider2D* receiver, Collider2D* other, bool isA);
  // One contact's message to both sides (ContactDispatch.h).
  void Send(const char* message, Event& e);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;
  // In the order they came; a removed one leaves a hole until the next step.
  std::vector<Rigidbody2D*> bodies_;
  size_t bodyHoles_ = 0;
  std::vector<Joint2D*> joints_;
  std::vector<Collider2D*> linked_;  // colliders with a fixture
  std::vector<Event> events_;
  std::vector<b2Contact*> begun_;  // this step's, which send no stay
  std::vector<Overlap> overlaps_;
  std::vector<Overlap> overlapsBegun_;
  float stepDt_ = 0;
  long bodiesVersion_ = 0;    // bodies made or removed so far
  long fixturesVersion_ = 0;  // fixtures made or dropped so far
  int effectors_ = 0;         // fixtures on a belt (SurfaceEffector2D)
  // Who hears stays anywhere (StayListeners' bits of every fixture), and the
  // fixtures and handler count it was looked up with.
  unsigned char stayListeners_ = 0;
  long stayFixturesVersion_ = -1;
  unsigned long stayHandlers_ = 0;
  // The engine slot holds it weakly, so the slot may outlive this world.
  std::shared_ptr<Physics2DWorld*> self_;
  bool installed_ = false;
};

}  // namespace engine
