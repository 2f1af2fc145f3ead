#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Physics2DWorld.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 1 / kRadToDeg;

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// The turn about z, whatever the transform's other angles.
float AngleOf(const Transform* t) {
  Vector3 right = t->rotation() * Vector3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

Vector2 PlanePosition(const Transform* t) { return Vector2(t->position()); }

}  // namespace

Rigidbody2D::~Rigidbody2D() { Release(); }

void Rigidbody2D::OnEnable() {
  if (body_) {
    body_->SetEnabled(true);
    return;
  }
  Physics2DWorld& physics = Physics2DWorld::Current();
  b2BodyDef def;
  def.type = ToBox2D(bodyType);
  syncedPosition_ = PlanePosition(transform());
  syncedAngle_ = AngleOf(transform());
  def.position.Set(syncedPosition_.x, syncedPosition_.y);
  def.angle = syncedAngle_;
  def.linearVelocity.Set(pendingVelocity_.x, pendingVelocity_.y);
  def.angularVelocity = pendingAngularVelocity_ * kDegToRad;
  def.gravityScale = gravityScale;
  def.linearDamping = drag;
  def.angularDamping = angularDrag;
  def.fixedRotation = Has(constraints, RigidbodyConstraints2D::FreezeRotation);
  body_ = physics.world().CreateBody(&def);
  appliedMass_ = -1;
  physics.Add(this);
}

void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { Release(); }

void Rigidbody2D::Release() {
  if (!physics_) return;
  Physics2DWorld* physics = physics_;
  physics->Remove(this);
  if (body_) physics->world().DestroyBody(body_);
  body_ = nullptr;
  shapes_.clear();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::set_velocity(Vector2 v) {
  pendingVelocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void Rigidbody2D::set_angularVelocity(float degrees) {
  pendingAngularVelocity_ = degrees;
  if (body_) body_->SetAngularVelocity(degrees * kDegToRad);
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return PlanePosition(transform());
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::set_position(Vector2 p) {
  if (body_)
    body_->SetTransform({p.x, p.y}, body_->GetAngle());
  else
    transform()->set_position({p.x, p.y, transform()->position().z});
}

float Rigidbody2D::rotation() const {
  return (body_ ? body_->GetAngle() : AngleOf(transform())) * kRadToDeg;
}

void Rigidbody2D::set_rotation(float degrees) {
  if (body_)
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
  else
    transform()->set_rotation(glm::angleAxis(degrees * kDegToRad, Vector3(0, 0, 1)));
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

// What a fixture is made of; a change in any of it makes the fixture anew.
void Rigidbody2D::SyncShapes() {
  Vector3 scale = transform()->lossyScale();
  std::vector<Collider2D*> colliders;
  for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
    if (c->enabled() && (dynamic_cast<BoxCollider2D*>(c) || dynamic_cast<CircleCollider2D*>(c)))
      colliders.push_back(c);

  bool changed = false;
  // Fixtures whose collider went or was disabled.
  for (auto it = shapes_.begin(); it != shapes_.end();) {
    Collider2D* c = it->collider.get();
    if (!c || std::find(colliders.begin(), colliders.end(), c) == colliders.end()) {
      body_->DestroyFixture(it->fixture);
      it = shapes_.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  for (Collider2D* c : colliders) {
    float key[8] = {};
    auto* box = dynamic_cast<BoxCollider2D*>(c);
    auto* circle = box ? nullptr : static_cast<CircleCollider2D*>(c);
    key[0] = box ? 0.0f : 1.0f;
    key[1] = box ? box->size.x : circle->radius;
    key[2] = box ? box->size.y : 0.0f;
    key[3] = c->offset.x;
    key[4] = c->offset.y;
    key[5] = scale.x;
    key[6] = scale.y;
    key[7] = c->isTrigger ? 1.0f : 0.0f;
    auto it = std::find_if(shapes_.begin(), shapes_.end(),
                           [c](const Shape& s) { return s.collider.get() == c; });
    if (it != shapes_.end()) {
      if (std::equal(std::begin(key), std::end(key), std::begin(it->key))) continue;
      body_->DestroyFixture(it->fixture);
      shapes_.erase(it);
    }
    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = c->isTrigger;
    b2Vec2 center(c->offset.x * scale.x, c->offset.y * scale.y);
    b2PolygonShape poly;
    b2CircleShape round;
    if (box) {
      float hx = std::max(std::abs(box->size.x * scale.x) * 0.5f, b2_linearSlop);
      float hy = std::max(std::abs(box->size.y * scale.y) * 0.5f, b2_linearSlop);
      poly.SetAsBox(hx, hy, center, 0);
      def.shape = &poly;
    } else {
      round.m_p = center;
      round.m_radius =
          std::max(circle->radius * std::max(std::abs(scale.x), std::abs(scale.y)), b2_linearSlop);
      def.shape = &round;
    }
    Shape s;
    s.collider = Ref<Collider2D>(c);
    s.fixture = body_->CreateFixture(&def);
    std::copy(std::begin(key), std::end(key), std::begin(s.key));
    shapes_.push_back(std::move(s));
    changed = true;
  }
  if (!changed && appliedMass_ == mass) return;
  if (body_->GetType() != b2_dynamicBody) return;
  // The fixtures give the centre and the inertia's shape; the mass is ours.
  b2MassData md;
  body_->ResetMassData();
  body_->GetMassData(&md);
  float m = std::max(mass, 1e-4f);
  if (shapes_.empty() || md.mass <= 0) {
    md.mass = m;
    md.center.SetZero();
    md.I = 0;
  } else {
    md.I *= m / md.mass;
    md.mass = m;
  }
  body_->SetMassData(&md);
  appliedMass_ = mass;
}

void Rigidbody2D::PushToBody() {
  if (!body_ || !body_->IsEnabled()) return;
  b2BodyType type = ToBox2D(bodyType);
  if (body_->GetType() != type) {
    body_->SetType(type);
    appliedMass_ = -1;
  }
  body_->SetGravityScale(gravityScale);
  body_->SetLinearDamping(drag);
  body_->SetAngularDamping(angularDrag);
  bool fixedRotation = Has(constraints, RigidbodyConstraints2D::FreezeRotation);
  if (body_->IsFixedRotation() != fixedRotation) {
    body_->SetFixedRotation(fixedRotation);
    appliedMass_ = -1;
  }
  SyncShapes();

  // A transform moved by code carries the body with it.
  Vector2 p = PlanePosition(transform());
  float angle = AngleOf(transform());
  if (p != syncedPosition_ || angle != syncedAngle_) {
    b2Vec2 bp = body_->GetPosition();
    float ba = body_->GetAngle();
    body_->SetTransform(p != syncedPosition_ ? b2Vec2(p.x, p.y) : bp,
                        angle != syncedAngle_ ? angle : ba);
    body_->SetAwake(true);
    syncedPosition_ = p;
    syncedAngle_ = angle;
  }
  b2Vec2 v = body_->GetLinearVelocity();
  if (Has(constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
  if (Has(constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
  body_->SetLinearVelocity(v);
  b2Vec2 bp = body_->GetPosition();
  preStepPosition_ = {bp.x, bp.y};
}

void Rigidbody2D::PullFromBody() {
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
  b2Vec2 p = body_->GetPosition();
  b2Vec2 v = body_->GetLinearVelocity();
  bool freezeX = Has(constraints, RigidbodyConstraints2D::FreezePositionX);
  bool freezeY = Has(constraints, RigidbodyConstraints2D::FreezePositionY);
  if ((freezeX && p.x != preStepPosition_.x) || (freezeY && p.y != preStepPosition_.y)) {
    if (freezeX) p.x = preStepPosition_.x, v.x = 0;
    if (freezeY) p.y = preStepPosition_.y, v.y = 0;
    body_->SetTransform(p, body_->GetAngle());
    body_->SetLinearVelocity(v);
  }
  Vector2 pos(p.x, p.y);
  float angle = body_->GetAngle();
  Transform* t = transform();
  if (pos != syncedPosition_) {
    t->set_position({pos.x, pos.y, t->position().z});
    syncedPosition_ = PlanePosition(t);
  }
  if (angle != syncedAngle_) {
    t->set_rotation(glm::angleAxis(angle, Vector3(0, 0, 1)));
    syncedAngle_ = AngleOf(t);
  }
}

}  // namespace engine
