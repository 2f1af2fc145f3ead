#include "engine/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/ContactDispatch.h"
#include "engine/GameObject.h"
#include "engine/Joint2D.h"
#include "engine/MessageHandlers.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SurfaceEffector2D.h"
#include "engine/World.h"

namespace engine {
namespace {

// The turn about z, whatever the other angles.
float AngleOf(const Quaternion& q) {
  Vector3 right = q * Vector3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

// A 2D affine map: columns x, y and the translation.
struct Affine {
  Vector2 x{1, 0}, y{0, 1}, t{0, 0};
  Vector2 operator()(Vector2 p) const { return x * p.x + y * p.y + t; }
  Vector2 Linear(Vector2 d) const { return x * d.x + y * d.y; }
  Affine Then(const Affine& inner) const {  // this ∘ inner
    return {Linear(inner.x), Linear(inner.y), (*this)(inner.t)};
  }
};

Affine Scale(Vector3 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }

// The chain still runs from the collider up to where it ended, and ends
// where it did: at the same body, or at a root.
bool ChainHolds(const std::vector<Transform*>& chain, const Transform* t) {
  if (chain.empty() || chain.front() != t) return false;
  for (size_t i = 0; i + 1 < chain.size(); ++i)
    if (chain[i]->parent() != chain[i + 1]) return false;
  return true;
}

Affine LocalOf(const Transform* t) {
  // The turn about z as its cosine and sine, from where it takes the x axis.
  Vector3 r = t->localRotation() * Vector3(1, 0, 0);
  float len = std::hypot(r.x, r.y);
  float c = len > 0 ? r.x / len : 1, s = len > 0 ? r.y / len : 0;
  Vector3 sc = t->localScale();
  Vector3 p = t->localPosition();
  return {Vector2(c, s) * sc.x, Vector2(-s, c) * sc.y, {p.x, p.y}};
}

Collider2D* ColliderOf(b2Fixture* f) {
  // Box2D keeps a fixture's user data as an integer.
  return reinterpret_cast<Collider2D*>(  // NOLINT(performance-no-int-to-ptr)
      f->GetUserData().pointer);
}

// What rests on a fixture that moves or goes wakes, or it would hang in
// the air; null: on any fixture of the body.
void WakeTouching(b2Body* body, const b2Fixture* fixture) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (!fixture || e->contact->GetFixtureA() == fixture || e->contact->GetFixtureB() == fixture)
      e->other->SetAwake(true);
}

constexpr int kKeySize = 16;

double Cross(Vector2 o, Vector2 a, Vector2 b) {
  return static_cast<double>(a.x - o.x) * (b.y - o.y) -
         static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// The convex hull of the outline in the body's frame, as a Box2D polygon:
// at most 8 corners, so a rounder hull keeps 8 spread round it. False when
// nothing with an area is left.
bool PolygonShape(const PolygonCollider2D& c, const Affine& frame, b2PolygonShape& out) {
  std::vector<Vector2> ps;
  for (Vector2 p : c.points) ps.push_back(frame(p + c.offset));
  std::sort(ps.begin(), ps.end(),
            [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  ps.erase(std::unique(ps.begin(), ps.end()), ps.end());
  if (ps.size() < 3) return false;
  std::vector<Vector2> hull(2 * ps.size());  // Andrew's monotone chain
  size_t k = 0;
  for (size_t i = 0; i < ps.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], ps[i]) <= 0) --k;
    hull[k++] = ps[i];
  }
  for (size_t i = ps.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], ps[i]) <= 0) --k;
    hull[k++] = ps[i];
  }
  hull.resize(k - 1);
  if (hull.size() < 3) return false;
  b2Vec2 corners[b2_maxPolygonVertices];
  const size_t n = std::min<size_t>(hull.size(), b2_maxPolygonVertices);
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = hull[i * hull.size() / n];
    corners[i].Set(p.x, p.y);
  }
  // Box2D welds corners closer than its slop; make sure some area is left.
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const b2Vec2 a = corners[i], b = corners[(i + 1) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (area < 1e-4) return false;
  out.Set(corners, static_cast<int32>(n));
  return true;
}

}  // namespace

// Whether the two fixtures' colliders may touch: neither excludes the
// other's layer. Fixtures without a collider (the ground) touch nothing.
static bool MayTouch(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return false;
  const int* la = Physics2DWorld::LayersOf(a);
  const int* lb = Physics2DWorld::LayersOf(b);
  const int excludedByA = la[1] | la[2], excludedByB = lb[1] | lb[2];
  return !((excludedByA >> lb[0]) & 1) && !((excludedByB >> la[0]) & 1);
}

class Physics2DWorld::Listener : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(Physics2DWorld* owner) : owner_(owner) {}
  void BeginContact(b2Contact* c) override { owner_->Began(c); }
  void EndContact(b2Contact* c) override { owner_->Ended(c); }
  void PreSolve(b2Contact* c, const b2Manifold*) override { owner_->PreSolve(c); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return b2ContactFilter::ShouldCollide(a, b) && MayTouch(a, b);
  }

 private:
  Physics2DWorld* owner_;
};

Physics2DWorld::Physics2DWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(this)),
      self_(std::make_shared<Physics2DWorld*>(this)) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

Physics2DWorld::~Physics2DWorld() {
  // Components that outlive this world forget their Box2D parts, which go
  // with the Box2D world, and no message goes out as they go.
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
  for (Joint2D* j : joints_) {
    j->joint_ = nullptr;
    j->physics_ = nullptr;
  }
  for (Rigidbody2D* b : bodies_) {
    if (!b) continue;
    b->body_ = nullptr;
    b->physics_ = nullptr;
  }
  for (Collider2D* c : linked_) c->link_ = {};
}

const int* Physics2DWorld::LayersOf(const Collider2D* c) { return c->link_.layers; }

Physics2DWorld& Physics2DWorld::Current() { return World::Current().State<Physics2DWorld>(); }

size_t Physics2DWorld::jointCount() const { return world_->GetJointCount(); }

void Physics2DWorld::Add(Rigidbody2D* body) {
  ++bodiesVersion_;
  body->slot_ = static_cast<int>(bodies_.size());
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
  ++bodiesVersion_;
  DropJointsOf(body);
  DropFixturesOf(body);
  if (body->slot_ >= 0) {
    bodies_[static_cast<size_t>(body->slot_)] = nullptr;
    ++bodyHoles_;
  }
  body->slot_ = -1;
  body->physics_ = nullptr;
}

void Physics2DWorld::CompactBodies() {
  if (bodyHoles_ == 0) return;
  std::erase(bodies_, nullptr);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int>(i);
  bodyHoles_ = 0;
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

// ---- colliders as fixtures ---------------------------------------------

void Physics2DWorld::DropFixture(Collider2D* c) {
  Collider2D::FixtureLink& l = c->link_;
  ++fixturesVersion_;
  if (l.fixture) {
    if (l.host) l.host->massDirty_ = true;
    WakeTouching(l.body, l.fixture);
    ForgetOverlapsOf(l.fixture);
    l.body->DestroyFixture(l.fixture);
  }
  if (l.ownBody) world_->DestroyBody(l.ownBody);
  if (l.effector) --effectors_;
  if (l.slot >= 0) {
    Collider2D* last = linked_.back();
    linked_[static_cast<size_t>(l.slot)] = last;
    last->link_.slot = l.slot;
    linked_.pop_back();
  }
  l = {};
}

// The body's own Box2D body goes with its fixtures: the colliders forget
// theirs first.
void Physics2DWorld::DropFixturesOf(const Rigidbody2D* body) {
  if (!body->body_) return;
  for (b2Fixture* f = body->body_->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    if (Collider2D* c = ColliderOf(f)) DropFixture(c);
    f = next;
  }
}

void Physics2DWorld::SyncColliders() {
  for (Collider2D* c : World::Current().physics2D().colliders()) SyncCollider(c);
  for (Rigidbody2D* b : bodies_) {
    b->ApplyMass();
    b->synced_ = true;
  }
}

void Physics2DWorld::SyncCollider(Collider2D* c) {
  Collider2D::FixtureLink& l = c->link_;
  if (l.kind == 0)
    l.kind = static_cast<signed char>(dynamic_cast<BoxCollider2D*>(c)       ? 1
                                      : dynamic_cast<CircleCollider2D*>(c)  ? 2
                                      : dynamic_cast<PolygonCollider2D*>(c) ? 3
                                                                            : 4);
  if (l.kind == 4) return;
  auto* box = l.kind == 1 ? static_cast<BoxCollider2D*>(c) : nullptr;
  auto* circle = l.kind == 2 ? static_cast<CircleCollider2D*>(c) : nullptr;
  auto* polygon = l.kind == 3 ? static_cast<PolygonCollider2D*>(c) : nullptr;
  Transform* t = c->transform();
  Rigidbody2D* host = nullptr;
  if (l.chainVersion == bodiesVersion_ && ChainHolds(l.chain, t) &&
      (l.chainHost || !l.chain.back()->parent())) {
    host = l.chainHost;
  } else {
    l.chain.clear();
    for (Transform* s = t; s; s = s->parent()) {
      l.chain.push_back(s);
      if ((host = s->gameObject()->GetComponent<Rigidbody2D>())) break;
    }
    // Only a body in this world is kept: removing it counts as a change.
    l.chainHost = host;
    l.chainVersion = !host || host->physics_ == this ? bodiesVersion_ : -1;
  }
  if (host && (!host->isActiveAndEnabled() || !host->body_)) {
    if (l.physics) DropFixture(c);
    return;
  }
  // A collider that excludes every layer touches and triggers nothing; on
  // its own static body or on a body that does not weigh its fixtures it
  // has no part in the step at all, so it is no fixture and costs nothing
  // in Box2D's broad phase as its body moves (a scroll list's rows).
  const bool weightless = host && !host->useAutoMass && host->body_->IsFixedRotation();
  if (((c->excludeLayers | (host ? host->excludeLayers : 0)) == ~0) && (!host || weightless)) {
    if (l.physics) DropFixture(c);
    return;
  }

  // The shape in the frame of the body it goes on: scaled by the body's
  // transform, and placed by the transforms between the two.
  Affine frame;
  if (host) {
    frame = Scale(host->transform()->lossyScale());
    Transform* top = host->transform();
    if (t != top) {
      Affine chain;
      for (Transform* s = t; s && s != top; s = s->parent()) chain = LocalOf(s).Then(chain);
      frame = frame.Then(chain);
    }
  } else {
    frame = Scale(t->lossyScale());
  }
  const PhysicsMaterial2D material =
      c->sharedMaterial
          ? *c->sharedMaterial
          : (host && host->sharedMaterial ? *host->sharedMaterial : PhysicsMaterial2D{});
  // A body that cannot turn and has a mass of its own has no use for its
  // fixtures' masses: without them Box2D need not weigh every fixture again
  // each time one is made anew (a scroll list's moving drag area).
  const float density = weightless ? 0.0f : std::max(c->density, 0.0f);
  const float key[kKeySize] = {static_cast<float>(l.kind),
                               box ? box->size.x : (circle ? circle->radius : 0.0f),
                               box ? box->size.y : 0.0f,
                               c->offset.x,
                               c->offset.y,
                               frame.x.x,
                               frame.x.y,
                               frame.y.x,
                               frame.y.y,
                               frame.t.x,
                               frame.t.y,
                               c->isTrigger ? 1.0f : 0.0f,
                               material.friction,
                               material.bounciness,
                               density,
                               host ? 1.0f : 0.0f};

  // A static collider's own body follows its transform.
  auto placeOwnBody = [&](bool force) {
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    const float placed[6] = {p.x, p.y, q.w, q.x, q.y, q.z};
    if (!force && std::equal(placed, placed + 6, l.placed)) return;
    std::copy(placed, placed + 6, l.placed);
    WakeTouching(l.ownBody, nullptr);
    l.ownBody->SetTransform({p.x, p.y}, AngleOf(q));
  };
  // The belt's speed now. A change wakes what rests on the belt: a body
  // asleep on it has no contact solved, so it would not feel the change.
  auto linkEffector = [&] {
    const bool onBelt = l.effector != nullptr;
    l.effector = c->usedByEffector ? c->GetComponent<SurfaceEffector2D>() : nullptr;
    if (l.effector && !l.effector->isActiveAndEnabled()) l.effector = nullptr;
    effectors_ += (l.effector ? 1 : 0) - (onBelt ? 1 : 0);
    const float speed = l.effector ? l.effector->speed : 0.0f;
    if (speed != l.effectorSpeed && l.fixture) WakeTouching(l.body, l.fixture);
    l.effectorSpeed = speed;
  };
  const int layers[3] = {c->gameObject()->layer(), c->excludeLayers,
                         host ? host->excludeLayers : 0};
  b2Body* target = host ? host->body_ : l.ownBody;
  if (l.fixture && l.body == target && std::equal(key, key + kKeySize, l.key) &&
      std::equal(layers, layers + 3, l.layers) && (!polygon || polygon->points == l.outline)) {
    if (!host) placeOwnBody(false);
    linkEffector();
    return;
  }

  // Made anew: its contacts end here and begin again in the step.
  ++fixturesVersion_;
  if (l.fixture) {
    if (l.host) l.host->massDirty_ = true;
    WakeTouching(l.body, l.fixture);
    ForgetOverlapsOf(l.fixture);
    l.body->DestroyFixture(l.fixture);
    l.fixture = nullptr;
  }
  if (host && l.ownBody) {
    world_->DestroyBody(l.ownBody);
    l.ownBody = nullptr;
  }
  if (!host && !l.ownBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vector3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t->rotation());
    l.ownBody = world_->CreateBody(&def);
  }
  if (!host) placeOwnBody(true);
  target = host ? host->body_ : l.ownBody;

  b2FixtureDef def;
  def.density = density;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.isSensor = c->isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  b2PolygonShape poly;
  b2CircleShape round;
  if (box) {
    Vector2 centre = frame(c->offset);
    Vector2 u = frame.Linear({box->size.x * 0.5f, 0});
    Vector2 v = frame.Linear({0, box->size.y * 0.5f});
    float lu = glm::length(u), lv = glm::length(v);
    float cross = std::abs(u.x * v.y - u.y * v.x);
    if (lu >= b2_linearSlop && lv >= b2_linearSlop && cross >= 0.5f * lu * lv) {
      b2Vec2 corners[4];
      Vector2 ps[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
      for (int i = 0; i < 4; ++i) corners[i].Set(ps[i].x, ps[i].y);
      poly.Set(corners, 4);
    } else {  // too thin or too sheared to be a polygon: a sliver box
      poly.SetAsBox(std::max(lu, b2_linearSlop), std::max(lv, b2_linearSlop), {centre.x, centre.y},
                    std::atan2(u.y, u.x));
    }
    def.shape = &poly;
  } else if (polygon) {
    if (!PolygonShape(*polygon, frame, poly)) {  // too few or too thin: a sliver
      Vector2 centre = frame(c->offset);
      poly.SetAsBox(b2_linearSlop, b2_linearSlop, {centre.x, centre.y}, 0);
    }
    def.shape = &poly;
  } else {
    Vector2 centre = frame(c->offset);
    float s = std::max(glm::length(frame.x), glm::length(frame.y));
    round.m_p.Set(centre.x, centre.y);
    round.m_radius = std::max(circle->radius * s, b2_linearSlop);
    def.shape = &round;
  }
  l.fixture = target->CreateFixture(&def);
  // Box2D leaves a sleeping body asleep, and a contact of two sleeping or
  // static sides is never updated: the new shape would meet nothing.
  if (target->GetType() != b2_staticBody) target->SetAwake(true);
  l.body = target;
  l.host = host;
  if (host) host->massDirty_ = true;
  linkEffector();
  std::copy(key, key + kKeySize, l.key);
  std::copy(layers, layers + 3, l.layers);
  if (polygon) l.outline = polygon->points;
  if (!l.physics) {
    l.physics = this;
    l.slot = static_cast<int>(linked_.size());
    linked_.push_back(c);
  }
}

// ---- contacts ------------------------------------------------------------

namespace {

// The body and object fields, filled as the message goes out.
void Complete(Collision2D& seen) {
  seen.rigidbody = seen.collider->attachedRigidbody();
  seen.otherRigidbody = seen.otherCollider->attachedRigidbody();
  seen.gameObject = seen.collider->gameObject();
  seen.transform = seen.collider->transform();
  for (ContactPoint2D& p : seen.contacts) {
    p.collider = seen.collider;
    p.otherCollider = seen.otherCollider;
    p.rigidbody = seen.rigidbody;
    p.otherRigidbody = seen.otherRigidbody;
  }
}

}  // namespace

void Physics2DWorld::See(b2Contact* contact, bool measured, Seen& seen) {
  static_assert(b2_maxManifoldPoints <= 2);
  b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
  b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
  seen.relativeVelocity = {vb.x - va.x, vb.y - va.y};
  const b2Manifold* m = contact->GetManifold();
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  seen.count = m->pointCount;
  for (int i = 0; i < m->pointCount; ++i) {
    ContactPoint2D& p = seen.points[i];
    p = {};
    p.point = {wm.points[i].x, wm.points[i].y};
    p.normal = {-wm.normal.x, -wm.normal.y};  // Box2D's runs from A to B
    p.separation = wm.separations[i];
    if (measured) {
      p.normalImpulse = m->points[i].normalImpulse;
      p.tangentImpulse = m->points[i].tangentImpulse;
    }
    p.relativeVelocity = seen.relativeVelocity;
  }
}

Collision2D Physics2DWorld::SeenBy(const Seen& byA, Collider2D* receiver, Collider2D* other,
                                   bool isA) {
  Collision2D seen;
  seen.collider = other;
  seen.otherCollider = receiver;
  seen.relativeVelocity = isA ? byA.relativeVelocity : -byA.relativeVelocity;
  seen.contacts.assign(byA.points, byA.points + byA.count);
  if (!isA)
    for (ContactPoint2D& p : seen.contacts) {
      p.normal = -p.normal;
      p.relativeVelocity = -p.relativeVelocity;
    }
  return seen;
}

void Physics2DWorld::Began(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  Event e;
  e.enter = true;
  e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.a = a;
  e.b = b;
  if (!e.trigger) See(contact, false, e.seenByA);
  events_.push_back(std::move(e));
  begun_.push_back(contact);
}

void Physics2DWorld::Ended(b2Contact* contact) {
  std::erase(begun_, contact);  // its memory may serve the next contact
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  Event e;
  e.enter = false;
  e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.a = a;
  e.b = b;
  events_.push_back(std::move(e));
}

// A belt drives what lies on it along its surface. Box2D's tangent runs
// clockwise round fixture A's surface and anticlockwise round B's, so the
// same sign moves what is on a belt's top face to the right either way.
void Physics2DWorld::PreSolve(b2Contact* contact) {
  // Box2D keeps a contact's tangent speed from step to step: a belt that
  // stops must set its 0 too.
  if (effectors_ == 0) {  // no belt: nothing to look up on the colliders
    if (contact->GetTangentSpeed() != 0) contact->SetTangentSpeed(0);
    return;
  }
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  float speed = 0;
  if (a && a->link_.effector) speed += a->link_.effector->speed;
  if (b && b->link_.effector) speed += b->link_.effector->speed;
  if (speed != 0 || contact->GetTangentSpeed() != 0) contact->SetTangentSpeed(speed);
}

// Whether a message to this collider would reach anyone.
bool Physics2DWorld::Wants(const std::string& message, const Collider2D* c) {
  GameObject* own = c->gameObject();
  for (auto& comp : own->components())
    if (comp->HasHandler(message)) return true;
  Rigidbody2D* body = c->link_.host;
  if (body && body->gameObject() != own)
    for (auto& comp : body->gameObject()->components())
      if (comp->HasHandler(message)) return true;
  return false;
}

namespace {

// The components a collider's listeners are looked up on, and its body: a
// handler comes with its component (handlers are registered as it is made
// or wakes), so while these stay the same, so does who hears.
size_t ListenersKey(const Collider2D* c, const Rigidbody2D* host) {
  size_t key = reinterpret_cast<uintptr_t>(host);
  auto mix = [&key](const GameObject* o) {
    for (const auto& comp : o->components())
      key = (key ^ reinterpret_cast<uintptr_t>(comp.get())) * 0x100000001b3ULL;
    key = (key ^ o->components().size()) * 0x100000001b3ULL;
  };
  mix(c->gameObject());
  if (host && host->gameObject() != c->gameObject()) mix(host->gameObject());
  return key | 1;  // never the 0 of a collider not looked up yet
}

}  // namespace

unsigned char Physics2DWorld::StayListeners(Collider2D* c) {
  Collider2D::FixtureLink& l = c->link_;
  const size_t key = ListenersKey(c, l.host);
  if (key != l.listenersKey) {
    static const std::string& trigger = contacts::NameOf(kOnTriggerStay2D);
    static const std::string& collision = contacts::NameOf(kOnCollisionStay2D);
    l.listenersKey = key;
    l.stays = (Wants(trigger, c) ? 1 : 0) | (Wants(collision, c) ? 2 : 0);
  }
  return l.stays;
}

bool Physics2DWorld::WantsStay(bool trigger, const Collider2D* c) {
  return (c->link_.stays & (trigger ? 1 : 2)) != 0;
}

// A fixture that goes ends its overlaps, as Box2D ends its contacts.
void Physics2DWorld::ForgetOverlapsOf(const b2Fixture* f) {
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    if (it->a != f && it->b != f) {
      ++it;
      continue;
    }
    Event e;
    e.enter = false;
    e.trigger = true;
    e.a = ColliderOf(it->a);
    e.b = ColliderOf(it->b);
    events_.push_back(std::move(e));
    std::erase(overlapsBegun_, *it);
    it = overlaps_.erase(it);
  }
}

void Physics2DWorld::FindKinematicOverlaps() {
  struct Query : b2QueryCallback {
    b2Fixture* own = nullptr;
    std::vector<Overlap>* found = nullptr;
    bool ReportFixture(b2Fixture* other) override {
      b2Body* a = own->GetBody();
      b2Body* b = other->GetBody();
      if (b == a || b->GetType() == b2_dynamicBody || !b->IsEnabled()) return true;
      if (!own->IsSensor() && !other->IsSensor()) return true;
      if (!MayTouch(own, other)) return true;
      // A kinematic pair is found from both sides: keep one.
      if (b->GetType() == b2_kinematicBody && std::less<const b2Fixture*>()(other, own))
        return true;
      if (b2TestOverlap(own->GetShape(), 0, other->GetShape(), 0, a->GetTransform(),
                        b->GetTransform()))
        found->push_back({own, other});
      return true;
    }
  };
  std::vector<Overlap> now;
  Query query;
  query.found = &now;
  for (Rigidbody2D* rb : bodies_) {
    // The step began with each enabled body of the kind its settings say.
    if (rb->bodyType != RigidbodyType2D::Kinematic) continue;
    b2Body* body = rb->body_;
    if (!body || !body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (!ColliderOf(f)) continue;
      query.own = f;
      world_->QueryAABB(&query, f->GetAABB(0));
    }
  }
  overlapsBegun_.clear();
  auto keys = [](const std::vector<Overlap>& list) {
    std::vector<std::pair<b2Fixture*, b2Fixture*>> out;
    out.reserve(list.size());
    for (const Overlap& o : list) out.emplace_back(o.a, o.b);
    return out;
  };
  const contacts::PairChanges changes = contacts::MatchPairs(keys(overlaps_), keys(now));
  auto event = [this](bool enter, const Overlap& o) {
    Event e;
    e.enter = enter;
    e.trigger = true;
    e.a = ColliderOf(o.a);
    e.b = ColliderOf(o.b);
    events_.push_back(std::move(e));
  };
  for (size_t i : changes.ended) event(false, overlaps_[i]);
  for (size_t i : changes.begun) {
    event(true, now[i]);
    overlapsBegun_.push_back(now[i]);
  }
  overlaps_ = std::move(now);
}

void Physics2DWorld::Send(const char* message, Event& e) {
  if (e.trigger) {
    contacts::SendToBoth(message, e.a, e.b,
                         [](Collider2D*, Collider2D* other, bool) { return std::any(other); });
    return;
  }
  contacts::SendToBoth(message, e.a, e.b,
                       [&e](Collider2D* receiver, Collider2D* other, bool first) {
                         Collision2D seen = SeenBy(e.seenByA, receiver, other, first);
                         Complete(seen);
                         return std::any(std::move(seen));
                       });
}

void Physics2DWorld::SendEvents() {
  std::vector<Event> batch = std::move(events_);
  events_.clear();
  for (Event& e : batch)
    Send(e.trigger ? (e.enter ? kOnTriggerEnter2D : kOnTriggerExit2D)
                   : (e.enter ? kOnCollisionEnter2D : kOnCollisionExit2D),
         e);
}

void Physics2DWorld::SendStays() {
  // Most worlds have contacts every step and nobody listening to them; who
  // listens is looked up again only once a fixture or a handler came or went.
  const unsigned long handlers = HandlersAdded();
  if (fixturesVersion_ != stayFixturesVersion_ || handlers != stayHandlers_) {
    stayListeners_ = 0;
    for (Collider2D* c : linked_) stayListeners_ |= StayListeners(c);
    stayFixturesVersion_ = fixturesVersion_;
    stayHandlers_ = handlers;
  }
  if (!stayListeners_) {
    begun_.clear();
    overlapsBegun_.clear();
    return;
  }
  std::vector<Event> stays;
  std::sort(begun_.begin(), begun_.end());
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || std::binary_search(begun_.begin(), begun_.end(), c)) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) continue;
    Event e;
    e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    if (!WantsStay(e.trigger, a) && !WantsStay(e.trigger, b)) continue;
    e.a = a;
    e.b = b;
    if (!e.trigger) See(c, true, e.seenByA);
    stays.push_back(std::move(e));
  }
  begun_.clear();
  for (const Overlap& o : overlaps_) {
    if (std::find(overlapsBegun_.begin(), overlapsBegun_.end(), o) != overlapsBegun_.end())
      continue;
    Collider2D* a = ColliderOf(o.a);
    Collider2D* b = ColliderOf(o.b);
    if (!WantsStay(true, a) && !WantsStay(true, b)) continue;
    Event e;
    e.trigger = true;
    e.a = a;
    e.b = b;
    stays.push_back(std::move(e));
  }
  overlapsBegun_.clear();
  for (Event& e : stays) Send(e.trigger ? kOnTriggerStay2D : kOnCollisionStay2D, e);
}

void Physics2DWorld::Step(float dt) {
  if (dt <= 0) return;
  stepDt_ = dt;
  world_->SetGravity({gravity.x, gravity.y});
  CompactBodies();
  // Nothing here calls game code, so the lists stay put while walked.
  for (Rigidbody2D* b : bodies_) b->PushToBody();
  SyncColliders();
  for (Joint2D* j : joints_) SyncJoint(j);
  world_->Step(dt, velocityIterations, positionIterations);
  for (Rigidbody2D* b : bodies_) b->PullFromBody();
  FindKinematicOverlaps();
  // Game code from here on: it may add and remove bodies and colliders.
  SendEvents();
  SendStays();
}

}  // namespace engine
