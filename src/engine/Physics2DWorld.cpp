#include "engine/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Joint2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace engine {

Physics2DWorld::Physics2DWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      self_(std::make_shared<Physics2DWorld*>(this)) {
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

Physics2DWorld::~Physics2DWorld() {
  // Components that outlive this world forget their Box2D parts, which go
  // with the Box2D world.
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->physics_ = nullptr;
  }
  for (Rigidbody2D* b : bodies_) {
    b->body_ = nullptr;
    b->shapes_.clear();
    b->physics_ = nullptr;
  }
}

Physics2DWorld& Physics2DWorld::Current() { return World::Current().State<Physics2DWorld>(); }

size_t Physics2DWorld::bodyCount() const { return world_->GetBodyCount() - 1; }
size_t Physics2DWorld::jointCount() const { return world_->GetJointCount(); }

void Physics2DWorld::Add(Rigidbody2D* body) {
  bodies_.push_back(body);
  body->physics_ = this;
  if (installed_) return;
  installed_ = true;
  World::Current().SetSystem(EngineSystem::Physics2D, [weak = std::weak_ptr(self_)] {
    if (auto self = weak.lock())
      (*self)->Step(static_cast<float>(World::Current().time().fixedDeltaTime));
  });
}

void Physics2DWorld::Remove(Rigidbody2D* body) {
  DropJointsOf(body);
  std::erase(bodies_, body);
  body->physics_ = nullptr;
}

void Physics2DWorld::Add(Joint2D* joint) {
  joints_.push_back(joint);
  joint->physics_ = this;
}

void Physics2DWorld::Remove(Joint2D* joint) {
  if (joint->joint_) world_->DestroyJoint(joint->joint_);
  joint->joint_ = nullptr;
  std::erase(joints_, joint);
  joint->physics_ = nullptr;
}

void Physics2DWorld::DropJointsOf(const Rigidbody2D* body) {
  for (Joint2D* j : joints_)
    if (j->joint_ && (j->madeA_ == body || j->madeB_ == body)) {
      world_->DestroyJoint(j->joint_);
      j->joint_ = nullptr;
    }
}

void Physics2DWorld::SyncJoint(Joint2D* j) {
  Rigidbody2D* a = j->attachedRigidbody();
  Rigidbody2D* b = j->connectedBody.get();
  bool ready = j->isActiveAndEnabled() && a && a->body_ && (!b || b->body_) && a != b;
  if (j->joint_ && (!ready || j->madeA_ != a || j->madeB_ != b || !j->Refresh(j->joint_))) {
    world_->DestroyJoint(j->joint_);
    j->joint_ = nullptr;
  }
  if (!ready || j->joint_) return;
  if (!j->configured_) {
    j->Configure(a, b);
    j->configured_ = true;
  }
  j->joint_ = j->Create(*world_, a, b, ground_);
  j->madeA_ = a;
  j->madeB_ = b;
  if (!j->joint_) return;
  j->Refresh(j->joint_);
  a->body_->SetAwake(true);
  if (b) b->body_->SetAwake(true);
}

void Physics2DWorld::Step(float dt) {
  if (dt <= 0) return;
  world_->SetGravity({gravity.x, gravity.y});
  // Nothing here calls game code, so the lists stay put while walked.
  for (Rigidbody2D* b : bodies_) b->PushToBody();
  for (Joint2D* j : joints_) SyncJoint(j);
  world_->Step(dt, velocityIterations, positionIterations);
  for (Rigidbody2D* b : bodies_) b->PullFromBody();
}

}  // namespace engine
