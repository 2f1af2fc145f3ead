#include "engine/Physics3DWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ContactDispatch.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Physics3D.h"
#include "engine/Rigidbody.h"
#include "engine/World.h"

namespace engine {
namespace {

// What a Bullet object's user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
// A contact point this close counts as touching, so a body resting on
// another does not flicker between enter and exit.
constexpr float kTouchSlop = 0.01f;
constexpr float kLongestRay = 1e6f;

constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                            btBroadphaseProxy::KinematicFilter ^ btBroadphaseProxy::SensorTrigger;
constexpr int kGhostGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kGhostMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                           btBroadphaseProxy::SensorTrigger;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kKinematicMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                               btBroadphaseProxy::KinematicFilter;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform Pose(const float* p) {
  return btTransform(btQuaternion(p[3], p[4], p[5], p[6]), btVector3(p[0], p[1], p[2]));
}

// A contact bounces by the livelier side and rubs by the mean.
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) / 2;
}

bool IsGhost(const btCollisionObject* o) { return btGhostObject::upcast(o) != nullptr; }

GameObject* ObjectOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kColliderTag)
    return static_cast<const Collider*>(o->getUserPointer())->gameObject();
  if (o->getUserIndex() == kBodyTag)
    return static_cast<const Rigidbody*>(o->getUserPointer())->gameObject();
  return nullptr;
}

// Which of two colliders goes first in a pair: the older one.
bool Before(const Collider* a, const Collider* b) {
  return a->GetInstanceID() < b->GetInstanceID();
}

// The second collider's side of a solid contact.
Collision SeenByB(const Collision& byA) {
  Collision byB;
  byB.relativeVelocity = -byA.relativeVelocity;
  for (ContactPoint cp : byA.contacts) {
    cp.point += cp.normal * cp.separation;  // onto the first collider's surface
    cp.normal = -cp.normal;
    byB.contacts.push_back(cp);
  }
  return byB;
}

void Complete(Collision& c, Collider* receiver, Collider* other) {
  c.collider = other;
  c.otherCollider = receiver;
  c.rigidbody = other->attachedRigidbody();
  c.gameObject = other->gameObject();
  c.transform = other->transform();
}

}  // namespace

Physics3DWorld::Physics3DWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      ghostCallback_(std::make_unique<btGhostPairCallback>()),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      empty_(std::make_unique<btEmptyShape>()),
      self_(std::make_shared<Physics3DWorld*>(this)) {
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
  world_->setGravity(ToBt(gravity));
}

Physics3DWorld::~Physics3DWorld() {
  // Components that outlive this world forget their Bullet parts, which go
  // with it, and no message goes out as they go.
  Compact();
  for (Collider* c : colliders_) {
    Collider::Link& l = c->link_;
    if (l.object) {
      world_->removeCollisionObject(l.object);
      delete l.object;
    }
    l = {};
  }
  for (Rigidbody* b : bodies_) {
    if (b->body_->isInWorld()) world_->removeRigidBody(b->body_);
    delete b->body_;
    delete b->compound_;
    b->body_ = nullptr;
    b->compound_ = nullptr;
    b->physics_ = nullptr;
    b->solids_.clear();
    b->parts_.clear();
    b->slot_ = -1;
  }
  // The shapes last: nothing in the world refers to them any more.
  for (Collider* c : colliders_) delete c->link_.shape;
}

Physics3DWorld& Physics3DWorld::Current() { return World::Current().State<Physics3DWorld>(); }

int Physics3DWorld::objectCount() const {
  int waiting = 0;  // bodies that go in at the next sync
  for (const Rigidbody* b : bodies_) waiting += b->body_->isInWorld() ? 0 : 1;
  return world_->getNumCollisionObjects() + waiting;
}

void Physics3DWorld::Install() {
  if (installed_) return;
  installed_ = true;
  World::Current().SetSystem(EngineSystem::Physics3D, [weak = std::weak_ptr(self_)] {
    if (auto self = weak.lock())
      (*self)->Step(static_cast<float>(World::Current().time().fixedDeltaTime));
  });
}

// ---- bodies ---------------------------------------------------------------

void Physics3DWorld::Add(Rigidbody* b) {
  Install();
  Transform* t = b->transform();
  b->syncedPosition_ = t->position();
  b->syncedRotation_ = t->rotation();
  btRigidBody::btRigidBodyConstructionInfo info(std::max(b->mass, 1e-6f), nullptr, empty_.get());
  info.m_startWorldTransform = btTransform(ToBt(b->syncedRotation_), ToBt(b->syncedPosition_));
  b->body_ = new btRigidBody(info);
  b->body_->setUserPointer(b);
  b->body_->setUserIndex(kBodyTag);
  b->body_->setFlags(b->body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b->physics_ = this;
  b->shapeDirty_ = true;
  b->madeMass_ = -1;
  b->gravitySet_ = false;
  b->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  ++bodiesVersion_;
  // Into the Bullet world with its shape at the next sync: put in now, it
  // would only be taken out again then.
}

void Physics3DWorld::Remove(Rigidbody* b) {
  // Its colliders leave its shape first; they find their new place (on
  // another body, or their own) at the next step. Those that stay say
  // their contacts ended.
  // In the order of the world's list, as their exits go out. The body
  // goes first, so its shape is not made again for each that leaves it.
  if (b->body_->isInWorld()) world_->removeRigidBody(b->body_);
  btRigidBody* body = b->body_;
  b->body_ = nullptr;
  std::vector<Collider*> parts = b->parts_;
  std::sort(parts.begin(), parts.end(),
            [](const Collider* x, const Collider* y) { return x->link_.slot < y->link_.slot; });
  for (Collider* c : parts) DropPart(c, !c->destroying());
  ++bodiesVersion_;
  delete body;
  delete b->compound_;
  b->compound_ = nullptr;
  b->solids_.clear();
  b->parts_.clear();
  Rigidbody* last = bodies_.back();
  bodies_[static_cast<size_t>(b->slot_)] = last;
  last->slot_ = b->slot_;
  bodies_.pop_back();
  b->slot_ = -1;
  b->physics_ = nullptr;
}

// Out of the world and back, as a body whose kind or mass changed must.
void Physics3DWorld::Readd(Rigidbody* b) {
  btRigidBody* rb = b->body_;
  if (rb->isInWorld()) world_->removeRigidBody(rb);
  const bool kinematic = b->isKinematic;
  const float mass = kinematic ? 0.0f : std::max(b->mass, 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
  rb->setMassProps(mass, inertia);
  b->gravitySet_ = false;
  rb->updateInertiaTensor();
  if (kinematic) {
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setActivationState(DISABLE_DEACTIVATION);
    rb->setLinearVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
    world_->addRigidBody(rb, kKinematicGroup, kKinematicMask);
  } else {
    rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
    world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  b->kinematicMade_ = kinematic;
  b->madeMass_ = b->mass;
}

void Physics3DWorld::PushBody(Rigidbody* b) {
  btRigidBody* rb = b->body_;
  // A body whose shape is made again this sync goes out and back in then:
  // once is enough, and each removal searches Bullet's list of bodies.
  const bool readd = b->isKinematic != b->kinematicMade_ || b->mass != b->madeMass_;
  if (readd && !b->shapeDirty_) Readd(b);
  rb->setDamping(std::clamp(b->drag, 0.0f, 1.0f), std::clamp(b->angularDrag, 0.0f, 1.0f));
  const RigidbodyConstraints k = b->constraints;
  using C = RigidbodyConstraints;
  rb->setLinearFactor({Has(k, C::FreezePositionX) ? 0.0f : 1.0f,
                       Has(k, C::FreezePositionY) ? 0.0f : 1.0f,
                       Has(k, C::FreezePositionZ) ? 0.0f : 1.0f});
  rb->setAngularFactor({Has(k, C::FreezeRotationX) ? 0.0f : 1.0f,
                        Has(k, C::FreezeRotationY) ? 0.0f : 1.0f,
                        Has(k, C::FreezeRotationZ) ? 0.0f : 1.0f});
  // Set again only when it changes, or once after the mass did: Bullet
  // keeps the weight it works out from both.
  const btVector3 weight = b->useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
  if (!b->gravitySet_ || rb->getGravity() != weight) {
    rb->setGravity(weight);
    b->gravitySet_ = true;
  }
  Transform* t = b->transform();
  const Vector3 p = t->position();
  const Quaternion q = t->rotation();
  if (p != b->syncedPosition_ || q != b->syncedRotation_) {
    const btTransform pose(ToBt(q), ToBt(p));
    rb->setWorldTransform(pose);
    // A kinematic body takes the way there as its velocity; a dynamic one
    // is put there.
    if (!b->isKinematic) {
      rb->setInterpolationWorldTransform(pose);
      rb->activate(true);
    }
    b->syncedPosition_ = p;
    b->syncedRotation_ = q;
  }
  // As Readd leaves a kinematic body: at rest.
  const bool stopped = readd && b->shapeDirty_ && b->isKinematic;
  b->preStepVelocity_ = stopped ? Vector3(0, 0, 0) : FromBt(rb->getLinearVelocity());
}

void Physics3DWorld::PullBody(Rigidbody* b) {
  btRigidBody* rb = b->body_;
  if (b->isKinematic || !rb->isActive()) return;
  const btTransform& pose = rb->getWorldTransform();
  Transform* t = b->transform();
  // Both set before either is read: the world pose is composed once.
  t->set_position(FromBt(pose.getOrigin()));
  t->set_rotation(FromBt(pose.getRotation()));
  b->syncedPosition_ = t->position();
  b->syncedRotation_ = t->rotation();
}

void Physics3DWorld::RebuildShape(Rigidbody* b) {
  std::vector<Collider*> solids;
  for (Collider* c : b->parts_)
    if (c->link_.made && !c->isTrigger && c->link_.shape) solids.push_back(c);
  std::sort(solids.begin(), solids.end(),
            [](const Collider* x, const Collider* y) { return x->link_.slot < y->link_.slot; });
  btCompoundShape* old = b->compound_;
  b->compound_ = nullptr;
  btCollisionShape* shape = empty_.get();
  const float identity[7] = {0, 0, 0, 0, 0, 0, 1};
  if (solids.size() == 1 && std::equal(identity, identity + 7, solids[0]->link_.placed)) {
    shape = solids[0]->link_.shape;
  } else if (!solids.empty()) {
    b->compound_ = new btCompoundShape(false, static_cast<int>(solids.size()));
    for (Collider* c : solids) b->compound_->addChildShape(Pose(c->link_.placed), c->link_.shape);
    shape = b->compound_;
  }
  btRigidBody* rb = b->body_;
  const bool inWorld = rb->isInWorld();
  if (inWorld) world_->removeRigidBody(rb);
  rb->setCollisionShape(shape);
  b->solids_ = std::move(solids);
  if (!b->solids_.empty()) {
    rb->setFriction(b->solids_[0]->material.friction);
    rb->setRestitution(b->solids_[0]->material.bounciness);
  }
  // Readd puts it back with the inertia of the new shape.
  b->madeMass_ = -1;
  Readd(b);
  delete old;
  b->shapeDirty_ = false;
}

// ---- colliders --------------------------------------------------------------

void Physics3DWorld::Add(Collider* c) {
  Install();
  c->link_.physics = this;
  c->link_.slot = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
}

void Physics3DWorld::Remove(Collider* c) {
  DropPart(c, !c->destroying());
  // Kept in order (a body's shape lists its colliders in this order): the
  // hole closes at the next sync, so destroying many costs one pass.
  colliders_[static_cast<size_t>(c->link_.slot)] = nullptr;
  ++holes_;
  c->link_ = {};
}

void Physics3DWorld::Compact() {
  if (holes_ == 0) return;
  std::erase(colliders_, nullptr);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->link_.slot = static_cast<int>(i);
  holes_ = 0;
}

// The collider is no longer part of its host.
void Physics3DWorld::Unlink(Collider* c) {
  Rigidbody* host = c->link_.host;
  if (!host) return;
  auto& parts = host->parts_;
  auto it = std::find(parts.begin(), parts.end(), c);
  if (it != parts.end()) {
    *it = parts.back();
    parts.pop_back();
  }
  c->link_.host = nullptr;
}

// Takes the collider out of the Bullet world; its contacts end, with exits
// when asked for.
void Physics3DWorld::DropPart(Collider* c, bool sendExits) {
  Collider::Link& l = c->link_;
  for (auto* list : {&touching_, &overlapping_}) {
    const bool trigger = list == &overlapping_;
    for (size_t i = 0; i < list->size();) {
      Pair& p = (*list)[i];
      if (p.rawA != c && p.rawB != c) {
        ++i;
        continue;
      }
      if (sendExits) {
        Event e;
        e.message = trigger ? kOnTriggerExit : kOnCollisionExit;
        e.pair = p;
        events_.push_back(std::move(e));
      }
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      if (!trigger) touchingKeysStale_ = true;
    }
  }
  if (l.object) {
    if (IsGhost(l.object)) --ghosts_;
    world_->removeCollisionObject(l.object);
    delete l.object;
    l.object = nullptr;
  }
  const bool wasPart = l.made && l.host && !c->isTrigger;
  Rigidbody* host = l.host;
  l.made = false;
  Unlink(c);
  // A body going too leaves Bullet in a moment: its shape is not made
  // again first (each time in and out searches Bullet's list of bodies).
  if (wasPart && host->body_) {
    if (host->destroying())
      host->shapeDirty_ = true;
    else
      RebuildShape(host);
  }
  delete l.shape;
  l.shape = nullptr;
}

void Physics3DWorld::PlaceOwn(Collider* c, bool force) {
  Collider::Link& l = c->link_;
  Transform* t = c->transform();
  const Vector3 p = t->TransformPoint(c->center);
  const Quaternion q = t->rotation();
  const float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
  if (!force && std::equal(pose, pose + 7, l.placed)) return;
  std::copy(pose, pose + 7, l.placed);
  l.object->setWorldTransform(Pose(pose));
  if (!IsGhost(l.object) && l.object->getBroadphaseHandle()) world_->updateSingleAabb(l.object);
}

// The first body in this world on the collider's object or above it.
Rigidbody* Physics3DWorld::HostOf(Collider* c) {
  Collider::Link& l = c->link_;
  Transform* t = c->transform();
  if (l.chainVersion == bodiesVersion_ && !l.chain.empty() && l.chain.front() == t) {
    bool holds = true;
    for (size_t i = 0; i + 1 < l.chain.size() && holds; ++i)
      holds = l.chain[i]->parent() == l.chain[i + 1];
    if (holds && (l.chainHost || !l.chain.back()->parent())) return l.chainHost;
  }
  Rigidbody* host = nullptr;
  l.chain.clear();
  for (Transform* s = t; s && !host; s = s->parent()) {
    l.chain.push_back(s);
    for (const auto& comp : s->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->physics_ == this) {
        host = rb;
        break;
      }
    }
  }
  l.chainHost = host;
  l.chainVersion = bodiesVersion_;
  return host;
}

void Physics3DWorld::SyncCollider(Collider* c) {
  Collider::Link& l = c->link_;
  Transform* t = c->transform();
  Rigidbody* host = HostOf(c);
  const Vector3 scale = glm::abs(t->lossyScale());
  const Vector3 dims = c->Dimensions();
  const float key[12] = {dims.x,
                         dims.y,
                         dims.z,
                         scale.x,
                         scale.y,
                         scale.z,
                         c->center.x,
                         c->center.y,
                         c->center.z,
                         c->isTrigger ? 1.0f : 0.0f,
                         c->material.friction,
                         c->material.bounciness};
  // A solid collider of a body sits in the body's frame.
  const bool inShape = host && !c->isTrigger;
  float onBody[7] = {0, 0, 0, 0, 0, 0, 1};
  // Rounding would leave a collider on its body's own object a hair off.
  if (inShape && (t != host->transform() || c->center != Vector3(0, 0, 0))) {
    Transform* bt = host->transform();
    const Quaternion inv = glm::inverse(bt->rotation());
    const Vector3 p = inv * (t->TransformPoint(c->center) - bt->position());
    const Quaternion q = inv * t->rotation();
    const float rel[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    std::copy(rel, rel + 7, onBody);
  }
  const bool same = l.made && host == l.host && std::equal(key, key + 12, l.key) &&
                    (!inShape || std::equal(onBody, onBody + 7, l.placed));
  if (same) {
    if (l.object) PlaceOwn(c, false);
    return;
  }
  DropPart(c, true);
  std::copy(key, key + 12, l.key);
  l.shape = c->MakeShape(scale);
  l.host = host;
  if (host) host->parts_.push_back(c);
  l.made = true;
  if (inShape) {
    std::copy(onBody, onBody + 7, l.placed);
    host->shapeDirty_ = true;
    return;
  }
  if (c->isTrigger) {
    auto* ghost = new btGhostObject();
    ghost->setCollisionFlags(ghost->getCollisionFlags() |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    l.object = ghost;
    ++ghosts_;
  } else {
    l.object = new btCollisionObject();
    l.object->setCollisionFlags(l.object->getCollisionFlags() |
                                btCollisionObject::CF_STATIC_OBJECT);
    l.object->setFriction(c->material.friction);
    l.object->setRestitution(c->material.bounciness);
  }
  l.object->setCollisionShape(l.shape);
  l.object->setUserPointer(c);
  l.object->setUserIndex(kColliderTag);
  PlaceOwn(c, true);
  if (c->isTrigger)
    world_->addCollisionObject(l.object, kGhostGroup, kGhostMask);
  else
    world_->addCollisionObject(l.object, kStaticGroup, kStaticMask);
}

Collider* Physics3DWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyTag) return nullptr;
  const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
  if (b->solids_.empty()) return nullptr;
  if (b->compound_ && childIndex >= 0 && childIndex < static_cast<int>(b->solids_.size()))
    return b->solids_[static_cast<size_t>(childIndex)];
  return b->solids_[0];
}

void Physics3DWorld::Sync() {
  // Bullet walks every body as it is set; each body takes ours in PushBody.
  if (world_->getGravity() != ToBt(gravity)) world_->setGravity(ToBt(gravity));
  // Nothing here calls game code, so the lists stay put while walked.
  for (Rigidbody* b : bodies_) PushBody(b);
  Compact();
  for (Collider* c : colliders_) SyncCollider(c);
  for (Rigidbody* b : bodies_)
    if (b->shapeDirty_) RebuildShape(b);
}

// ---- contacts ---------------------------------------------------------------

namespace {

struct Found {
  Collider* a;
  Collider* b;
  const btPersistentManifold* manifold;
  bool swapped;  // a is the manifold's second body
};

}  // namespace

void Physics3DWorld::FindContacts() {
  constexpr auto KeyBefore = [](const TouchKey& x, const TouchKey& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  };
  std::vector<Found> found;
  found.reserve(touching_.size());
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    if (!oa->hasContactResponse() || !ob->hasContactResponse()) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() >= kTouchSlop) continue;
      Collider* a = ColliderOf(oa, pt.m_index0);
      Collider* b = ColliderOf(ob, pt.m_index1);
      if (!a || !b || a == b) break;
      const bool swapped = Before(b, a);
      if (swapped) std::swap(a, b);
      found.push_back({a, b, m, swapped});
      break;  // one pair per manifold: a body's colliders share it
    }
  }
  // A heap at rest meets the same pairs in the same order step after step:
  // nothing began or ended.
  if (found.size() == touching_.size() &&
      std::equal(found.begin(), found.end(), touching_.begin(),
                 [](const Found& f, const Pair& p) { return f.a == p.rawA && f.b == p.rawB; }))
    return;
  if (touchingKeysStale_) {
    touchingKeys_.clear();
    for (size_t i = 0; i < touching_.size(); ++i)
      touchingKeys_.push_back({touching_[i].rawA, touching_[i].rawB, i});
    std::sort(touchingKeys_.begin(), touchingKeys_.end(), KeyBefore);
    touchingKeysStale_ = false;
  }
  // Bullet keeps its manifolds in place from step to step (one that goes
  // leaves its place to the last), so a pair is first looked for just after
  // the last one met, and only when not there in the sorted keys. Those
  // that go on move to their new place as they stand; only the new ones
  // are sorted.
  constexpr size_t kGone = SIZE_MAX;     // not met this step
  constexpr size_t kMet = SIZE_MAX - 1;  // met, by a pair that came twice
  std::vector<size_t> movedTo(touching_.size(), kGone);
  std::vector<size_t> movedFrom(found.size(), kGone);
  auto firstKey = [&](Collider* a, Collider* b) {
    return std::lower_bound(touchingKeys_.begin(), touchingKeys_.end(), TouchKey{a, b, 0},
                            KeyBefore);
  };
  auto isKey = [](std::vector<TouchKey>::const_iterator it, Collider* a, Collider* b) {
    return it->a == a && it->b == b;
  };
  size_t expected = 0;  // in touching_, where the next pair met would be
  for (size_t j = 0; j < found.size(); ++j) {
    Collider* const a = found[j].a;
    Collider* const b = found[j].b;
    size_t from = kGone;
    for (size_t i = expected; i < touching_.size() && i < expected + 2 && from == kGone; ++i)
      if (movedTo[i] == kGone && touching_[i].rawA == a && touching_[i].rawB == b) from = i;
    if (from == kGone) {
      bool known = false;
      for (auto it = firstKey(a, b); it != touchingKeys_.end() && isKey(it, a, b); ++it) {
        known = true;
        if (movedTo[it->index] == kGone) {
          from = it->index;
          break;
        }
      }
      if (from == kGone) {
        // Met before, but each of its old places taken: it goes on all the same.
        if (known) movedFrom[j] = kMet;
        continue;
      }
    }
    movedTo[from] = j;
    movedFrom[j] = from;
    expected = from + 1;
  }
  for (size_t i = 0; i < touching_.size(); ++i) {
    if (movedTo[i] != kGone) continue;
    // A pair that came twice and now comes once goes on.
    Collider* const a = touching_[i].rawA;
    Collider* const b = touching_[i].rawB;
    bool goesOn = false;
    for (auto it = firstKey(a, b); it != touchingKeys_.end() && isKey(it, a, b) && !goesOn; ++it)
      goesOn = movedTo[it->index] != kGone && movedTo[it->index] != kMet;
    if (goesOn) {
      movedTo[i] = kMet;
      continue;
    }
    Event e;
    e.message = kOnCollisionExit;
    e.pair = std::move(touching_[i]);
    events_.push_back(std::move(e));
  }
  std::vector<Pair> next;
  next.reserve(found.size());
  std::vector<TouchKey> added;
  for (size_t j = 0; j < found.size(); ++j) {
    const Found& f = found[j];
    if (movedFrom[j] != kGone && movedFrom[j] != kMet) {
      next.push_back(std::move(touching_[movedFrom[j]]));
      continue;
    }
    Pair p{f.a, f.b, f.a, f.b};
    added.push_back({f.a, f.b, j});
    if (movedFrom[j] == kGone) {
      Event e;
      e.message = kOnCollisionEnter;
      e.pair = p;
      const Rigidbody* ra = f.a->attachedRigidbody();
      const Rigidbody* rb = f.b->attachedRigidbody();
      const Vector3 va = ra ? ra->preStepVelocity_ : Vector3(0, 0, 0);
      const Vector3 vb = rb ? rb->preStepVelocity_ : Vector3(0, 0, 0);
      e.seenByA.relativeVelocity = vb - va;
      for (int k = 0; k < f.manifold->getNumContacts(); ++k) {
        const btManifoldPoint& pt = f.manifold->getContactPoint(k);
        if (pt.getDistance() >= kTouchSlop) continue;
        // Bullet's normal points from its second body towards its first.
        ContactPoint cp;
        cp.point = FromBt(f.swapped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
        cp.normal = FromBt(f.swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
        e.seenByA.contacts.push_back(cp);
      }
      events_.push_back(std::move(e));
    }
    next.push_back(std::move(p));
  }
  // The keys of the pairs that went on keep their order; the new ones merge in.
  std::vector<TouchKey> kept;
  kept.reserve(next.size());
  for (const TouchKey& k : touchingKeys_) {
    const size_t to = movedTo[k.index];
    if (to != kGone && to != kMet && movedFrom[to] == k.index) kept.push_back({k.a, k.b, to});
  }
  std::sort(added.begin(), added.end(), KeyBefore);
  touchingKeys_.clear();
  std::merge(kept.begin(), kept.end(), added.begin(), added.end(),
             std::back_inserter(touchingKeys_), KeyBefore);
  touching_ = std::move(next);
}

namespace {

// Whether two objects' shapes overlap now, by Bullet's narrow phase; and
// which child of the other's shape it was.
struct OverlapTest : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* other = nullptr;
  bool hit = false;
  int index = -1;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper*, int, int i1) override {
    if (cp.getDistance() <= 0 && !hit) {
      hit = true;
      index = w0->getCollisionObject() == other ? i0 : i1;
    }
    return 0;
  }
};

}  // namespace

void Physics3DWorld::FindOverlaps() {
  std::vector<Collider*> ghosts;
  for (Collider* c : colliders_)
    if (c && c->link_.object && IsGhost(c->link_.object)) {
      PlaceOwn(c, false);
      ghosts.push_back(c);
    }
  // The bodies have moved in the step: the ghosts' lists catch up.
  world_->updateAabbs();
  world_->computeOverlappingPairs();
  std::vector<std::pair<Collider*, Collider*>> now;
  for (Collider* g : ghosts) {
    auto* ghost = static_cast<btGhostObject*>(g->link_.object);
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
      btCollisionObject* other = ghost->getOverlappingObject(i);
      if (IsGhost(other)) continue;
      OverlapTest test;
      test.other = other;
      world_->contactPairTest(ghost, other, test);
      if (!test.hit) continue;
      Collider* o = ColliderOf(other, test.index);
      if (!o || (o->attachedRigidbody() && o->attachedRigidbody() == g->attachedRigidbody()))
        continue;
      if (!o->attachedRigidbody() && !g->attachedRigidbody()) continue;
      now.emplace_back(g, o);
    }
  }
  std::vector<std::pair<Collider*, Collider*>> before;
  for (const Pair& p : overlapping_) before.emplace_back(p.rawA, p.rawB);
  const contacts::PairChanges changes = contacts::MatchPairs(before, now);
  for (size_t i : changes.ended) {
    Event e;
    e.message = kOnTriggerExit;
    e.pair = overlapping_[i];
    events_.push_back(std::move(e));
  }
  for (size_t i : changes.begun) {
    Event e;
    e.message = kOnTriggerEnter;
    e.pair = Pair{now[i].first, now[i].second, now[i].first, now[i].second};
    events_.push_back(std::move(e));
  }
  std::vector<Pair> next;
  next.reserve(now.size());
  for (const auto& [g, o] : now) next.push_back(Pair{g, o, g, o});
  overlapping_ = std::move(next);
}

void Physics3DWorld::SendEvents() {
  std::vector<Event> batch = std::move(events_);
  events_.clear();
  for (Event& e : batch) {
    const bool trigger = e.message == kOnTriggerEnter || e.message == kOnTriggerExit;
    if (trigger) {
      contacts::SendToBoth(e.message, e.pair.a, e.pair.b,
                           [](Collider*, Collider* other, bool) { return std::any(other); });
      continue;
    }
    contacts::SendToBoth(e.message, e.pair.a, e.pair.b,
                         [&e](Collider* receiver, Collider* other, bool first) {
                           Collision seen = first ? e.seenByA : SeenByB(e.seenByA);
                           Complete(seen, receiver, other);
                           return std::any(std::move(seen));
                         });
  }
}

void Physics3DWorld::Step(float dt) {
  if (dt <= 0) return;
  Sync();
  world_->stepSimulation(dt, 0);
  for (Rigidbody* b : bodies_) PullBody(b);
  FindContacts();
  if (ghosts_ > 0) FindOverlaps();
  // Game code from here on: it may add and remove bodies and colliders.
  SendEvents();
}

// ---- queries ----------------------------------------------------------------

bool Physics3DWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
  hit = {};
  if (!(maxDistance > 0) || glm::length(ray.direction) <= 0) return false;
  Sync();
  world_->updateAabbs();
  const float length = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(ray.origin);
  const btVector3 to = ToBt(ray.origin + glm::normalize(ray.direction) * length);
  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    Closest(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
    int mask = 0;
    bool triggers = true;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!triggers && IsGhost(o)) return false;
      const GameObject* go = ObjectOf(o);
      return go && ((mask >> go->layer()) & 1);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  Closest found(from, to);
  found.mask = layerMask;
  found.triggers = queriesHitTriggers;
  world_->rayTest(from, to, found);
  if (!found.hasHit()) return false;
  Collider* c = ColliderOf(found.m_collisionObject, found.child);
  if (!c) return false;
  hit.collider = c;
  hit.point = FromBt(found.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(found.m_hitNormalWorld));
  hit.distance = found.m_closestHitFraction * length;
  return true;
}

}  // namespace engine
