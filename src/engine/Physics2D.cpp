/*
 * Answers point and ray queries against the colliders' own shapes, and ties colliders to the world
 * as they are enabled and disabled. A query walks the list kept by Physics2DSystem, drops what the
 * layer mask or trigger setting rules out, and moves the point or ray into each collider's local
 * space, where the box, circle or polygon does the geometry. Results are then sorted, and the
 * single-hit queries take the first of the full list. Layer names, the collider list and the
 * settings belong to the current world. Enabling a collider just lists it; its Box2D fixture is
 * made later, in the physics step.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/Physics2DWorld.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace engine {

namespace {

// One slot per bit of an int mask. The slots not given here start as empty strings, which stand
// for unnamed layers.
struct LayerNames {
  std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast",
                                    "",        "Water",         "UI"};
};

LayerNames& Layers() { return World::Current().State<LayerNames>(); }

bool Takes(const Collider2D* c, int mask) {
  if (!((mask >> c->gameObject()->layer()) & 1)) return false;
  return !c->isTrigger || World::Current().physics2D().queriesHitTriggers;
}

// What is drawn on top is hit first: the draw order of the collider's own
// renderer, else of the nearest parent's; then the nearer z.
int DrawRank(const Collider2D* c) {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* r = t->gameObject()->GetComponent<Renderer>()) return r->sortingOrder;
  return 0;
}

// The sort is stable, so colliders equal in both rank and z keep the order of the world's list.
void SortFrontFirst(std::vector<Collider2D*>& v) {
  std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    int ra = DrawRank(a), rb = DrawRank(b);
    if (ra != rb) return ra > rb;
    return a->transform()->position().z < b->transform()->position().z;
  });
}

// The collider's own z puts the point in its plane before the inverse transform. Taking off the
// offset last lets the shapes test around their own origin: with an offset of (1,0), an unscaled,
// unturned collider at (4,0) sees world (5,0) as (0,0).
Vector2 ToLocal(const Collider2D* c, Vector2 world) {
  Vector3 p =
      c->transform()->InverseTransformPoint({world.x, world.y, c->transform()->position().z});
  return Vector2(p.x, p.y) - c->offset;
}

}  // namespace

// An empty name finds nothing, or it would match the first unnamed slot. If two slots share a
// name, the lower one wins.
int LayerMask::NameToLayer(const std::string& name) {
  auto& n = Layers().names;
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && n[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Layers().names[layer] : std::string();
}

// Unknown names add no bit. With the starting names, "Water" and "UI" are layers 4 and 5, so the
// mask is 16 + 32 = 48.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
  int mask = 0;
  for (auto& n : names) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

int LayerMask::Define(int layer, const std::string& name) {
  // at() throws for a layer outside 0..31, a negative one included. A name already in the slot is
  // replaced.
  Layers().names.at(layer) = name;
  return layer;
}

bool Physics2D::queriesHitTriggers() { return World::Current().physics2D().queriesHitTriggers; }
void Physics2D::set_queriesHitTriggers(bool on) {
  World::Current().physics2D().queriesHitTriggers = on;
}
Vector2 Physics2D::gravity() { return Physics2DWorld::Current().gravity; }
void Physics2D::set_gravity(Vector2 g) { Physics2DWorld::Current().gravity = g; }

// DropFixture resets link_, so of the disable, destroy and destructor calls the first one does the
// work and the rest find physics null. It is also null when the physics world has gone first.
Collider2D::~Collider2D() {
  if (link_.physics) link_.physics->DropFixture(this);
}

void Collider2D::OnEnable() { World::Current().physics2D().Add(this); }
void Collider2D::OnDisable() {
  World::Current().physics2D().Remove(this);
  if (link_.physics) link_.physics->DropFixture(this);
}
void Collider2D::OnDestroy() {
  if (link_.physics) link_.physics->DropFixture(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* body = t->gameObject()->GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return ContainsLocal(ToLocal(this, worldPoint));
}

std::optional<RaycastHit2D> Collider2D::Cast(Vector2 origin, Vector2 direction,
                                             float maxDistance) const {
  if (glm::length(direction) <= 0) return std::nullopt;
  Vector2 dir = glm::normalize(direction);
  // In local space the ray keeps its parameter: o + t*d there is the world
  // point at distance t.
  Vector2 o = ToLocal(this, origin);
  // The direction is normalized in world space but not again here, which keeps t a world distance.
  // For a unit box at the origin scaled by 2, a ray from x = -5 along +x becomes o = -2.5, d =
  // 0.5; it enters at local -0.5, so t = 4 and the world point is x = -1. The w of 0 leaves out
  // the translation.
  Vector3 dl = Vector3(transform()->worldToLocalMatrix() * glm::vec4(dir.x, dir.y, 0, 0));
  Vector2 n;
  auto t = IntersectLocal(o, {dl.x, dl.y}, &n);
  if (!t || !std::isfinite(*t) || *t < 0 || *t > maxDistance) return std::nullopt;
  RaycastHit2D hit;
  hit.collider = const_cast<Collider2D*>(this);
  hit.distance = *t;
  hit.fraction = maxDistance > 0 ? *t / maxDistance : 0;
  hit.point = origin + dir * hit.distance;
  Vector3 wn = transform()->TransformDirection({n.x, n.y, 0});
  hit.normal = glm::length(Vector2(wn)) > 0 ? glm::normalize(Vector2(wn)) : n;
  return hit;
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
  return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

// Clips the ray against the x slab and then the y slab: the latest entry and the earliest exit
// bound the part inside the box. For size 1, o = (-2, 0.25) and d = (1, 0), x gives 1.5 to 2.5 and
// y sets no limit, so the result is 1.5 with normal (-1, 0).
std::optional<float> BoxCollider2D::IntersectLocal(Vector2 o, Vector2 d, Vector2* normal) const {
  if (ContainsLocal(o)) {
    *normal = -d;
    return 0.0f;
  }
  float tmin = 0, tmax = std::numeric_limits<float>::max();
  Vector2 half = size * 0.5f;
  Vector2 nrm{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to this slab never crosses its sides, so it either misses the box or is not
    // limited by this axis; dividing by d would blow up.
    if (std::abs(d[axis]) < 1e-12f) {
      if (std::abs(o[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    float t1 = (-half[axis] - o[axis]) / d[axis];
    float t2 = (half[axis] - o[axis]) / d[axis];
    float sign = -1;
    // Coming from the positive side, the far face is met first, so the times swap and the normal
    // points the positive way.
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      nrm = {0, 0};
      nrm[axis] = sign;
    }
    tmax = std::min(tmax, t2);
    // This also rejects a box behind the origin: its exit time is negative while tmin starts at 0.
    if (tmin > tmax) return std::nullopt;
  }
  *normal = nrm;
  return tmin;
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return glm::dot(p, p) <= radius * radius; }

// Solves |o + t*d| = radius as a quadratic and takes the smaller root, the entry. Radius 0.5, o =
// (-2, 0), d = (1, 0) gives a = 1, b = -4, c = 3.75, disc = 1 and t = 1.5. The a term must stay,
// since a scaled transform leaves d at other than unit length.
std::optional<float> CircleCollider2D::IntersectLocal(Vector2 o, Vector2 d, Vector2* normal) const {
  if (ContainsLocal(o)) {
    *normal = -d;
    return 0.0f;
  }
  float a = glm::dot(d, d);
  if (a < 1e-12f) return std::nullopt;
  float b = 2 * glm::dot(o, d);
  float c = glm::dot(o, o) - radius * radius;
  float disc = b * b - 4 * a * c;
  if (disc < 0) return std::nullopt;
  float t = (-b - std::sqrt(disc)) / (2 * a);
  // The origin is outside, so both roots have the same sign; a negative one puts the circle behind
  // the ray.
  if (t < 0) return std::nullopt;
  *normal = glm::normalize(o + d * t);
  return t;
}

// Even-odd: a point is inside when a ray from it crosses the outline an odd
// number of times.
bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
  bool inside = false;
  const size_t n = points.size();
  if (n < 3) return false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2 a = points[i], b = points[j];
    // Comparing with > on both ends counts a corner shared by a rising pair of edges once, and
    // skips level edges, so b.y - a.y is not zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

std::optional<float> PolygonCollider2D::IntersectLocal(Vector2 o, Vector2 d,
                                                       Vector2* normal) const {
  if (ContainsLocal(o)) {
    *normal = -d;
    return 0.0f;
  }
  std::optional<float> best;
  const size_t n = points.size();
  if (n < 3) return best;
  // Each edge is tested because the outline may be concave and crossed several times; the nearest
  // crossing wins. It solves o + t*d = a + u*e with cross products, u in 0..1 being on the edge.
  // For the default square, o = (-2, 0) and d = (1, 0), the left edge gives t = 1.5 and u = 0.5.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2 a = points[j], e = points[i] - points[j];
    const float denom = d.x * e.y - d.y * e.x;
    if (std::abs(denom) < 1e-12f) continue;
    const Vector2 ao = a - o;
    const float t = (ao.x * e.y - ao.y * e.x) / denom;
    const float u = (ao.x * d.y - ao.y * d.x) / denom;
    if (t < 0 || u < 0 || u > 1 || (best && t >= *best)) continue;
    best = t;
    Vector2 n2(e.y, -e.x);
    // The outline may turn either way, so the perpendicular can come out on the wrong side.
    if (glm::dot(n2, d) > 0) n2 = -n2;  // facing the ray
    *normal = glm::length(n2) > 0 ? glm::normalize(n2) : -d;
  }
  return best;
}

// The index is taken from the list with its holes still in it, so it stays right until colliders()
// closes them.
void Physics2DSystem::Add(Collider2D* c) {
  c->listed_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
}

void Physics2DSystem::Remove(Collider2D* c) {
  // -1 means not listed, which makes a second removal harmless.
  if (c->listed_ < 0) return;
  colliders_[static_cast<size_t>(c->listed_)] = nullptr;
  c->listed_ = -1;
  ++holes_;
}

// Closing holes keeps the order and renumbers what is left: removing B from A, B, C leaves C at
// index 2 until this call moves it to 1. The reference is to the live list, so enabling or
// disabling colliders while walking it can invalidate the walk or leave nulls in it.
const std::vector<Collider2D*>& Physics2DSystem::colliders() const {
  if (holes_ > 0) {
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->listed_ = static_cast<int>(i);
    holes_ = 0;
  }
  return colliders_;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : World::Current().physics2D().colliders())
    if (Takes(c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
  SortFrontFirst(out);
  return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> out;
  // No direction: a point query, front first.
  if (glm::length(direction) <= 0) {
    for (Collider2D* c : OverlapPointAll(origin, layerMask)) {
      RaycastHit2D hit;
      hit.collider = c;
      hit.point = origin;
      out.push_back(hit);
    }
    return out;
  }
  for (Collider2D* c : World::Current().physics2D().colliders())
    if (Takes(c, layerMask))
      if (auto hit = c->Cast(origin, direction, distance)) out.push_back(*hit);
  // Equal distances keep their list order, so of two colliders that both hold the origin, each at
  // distance 0, the one listed first leads, not the one drawn on top.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto all = RaycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance,
                                                           int layerMask) {
  std::vector<RaycastHit2D> out;
  for (Collider2D* c : World::Current().physics2D().colliders()) {
    if (!Takes(c, layerMask)) continue;
    float z = c->transform()->position().z;
    float t;
    // A ray parallel to the collider's plane has no single crossing. If it runs in that plane, its
    // origin alone is tested.
    if (std::abs(ray.direction.z) < 1e-9f) {
      if (std::abs(ray.origin.z - z) > 1e-6f) continue;
      t = 0;
    } else {
      // t counts lengths of ray.direction: from z = -10 along (0, 0, 1), a collider at z = 2 is
      // met at t = 12.
      t = (z - ray.origin.z) / ray.direction.z;
    }
    if (t < 0 || t > distance) continue;
    Vector3 p = ray.GetPoint(t);
    if (!c->OverlapPoint({p.x, p.y})) continue;
    RaycastHit2D hit;
    hit.collider = c;
    hit.point = {p.x, p.y};
    hit.distance = t;
    hit.fraction = distance > 0 ? t / distance : 0;
    hit.normal = {-ray.direction.x, -ray.direction.y};
    out.push_back(hit);
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return out;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  auto all = GetRayIntersectionAll(ray, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace engine
