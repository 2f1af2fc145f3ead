#pragma once
// The Box2D world behind 2D bodies and joints, one per World. It steps in
// the world's fixed step (the Physics2D engine slot): transforms that code
// moved carry their bodies along first, then the world steps, then the
// bodies' poses go back to their transforms. The colliders' point and ray
// queries (Physics2D.h) do not go through it.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Transform.h"

class b2World;
class b2Body;

namespace engine {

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
  // Bodies and joints in the Box2D world (the ground not counted).
  size_t bodyCount() const;
  size_t jointCount() const;

 private:
  friend class Rigidbody2D;
  friend class Joint2D;
  void Add(Rigidbody2D* body);
  void Remove(Rigidbody2D* body);
  void Add(Joint2D* joint);
  void Remove(Joint2D* joint);
  void SyncJoint(Joint2D* joint);
  void DropJointsOf(const Rigidbody2D* body);

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Joint2D*> joints_;
  // The engine slot holds it weakly, so the slot may outlive this world.
  std::shared_ptr<Physics2DWorld*> self_;
  bool installed_ = false;
};

}  // namespace engine
