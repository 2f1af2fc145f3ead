/*
 * Carries a circle's centre into a collider's space, finds the shape's nearest point there and
 * measures the gap back in world units, so the radius itself is never scaled. The list query drops
 * colliders by layer and trigger setting before that test, then sorts the hits.
 */
#include "engine/OverlapCircle.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

// The draw order the point queries rank by: the collider's own renderer,
// else the nearest parent's.
int DrawRank(const Collider2D* c) {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* r = t->gameObject()->GetComponent<Renderer>()) return r->sortingOrder;
  return 0;
}

Vector2 Nearest(const std::vector<Vector2>& points, Vector2 p) {
  Vector2 best = points.front();
  float bestGap = glm::dot(p - best, p - best);
  // Starting j at the last index makes the closing edge the first one tested.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vector2 a = points[j], e = points[i] - points[j];
    const float length = glm::dot(e, e);
    // Two equal points in a row give a zero-length edge, which must not divide. On the edge (0,0)
    // to (4,0), p (5,3) gives 1.25, clamped to 1, so q is (4,0).
    const float along = length > 0 ? std::clamp(glm::dot(p - a, e) / length, 0.0f, 1.0f) : 0;
    const Vector2 q = a + e * along;
    const float gap = glm::dot(p - q, p - q);
    if (gap < bestGap) {
      bestGap = gap;
      best = q;
    }
  }
  return best;
}

// The shape's point nearest to p in the collider's space, p itself inside.
Vector2 ClosestLocal(const Collider2D& c, Vector2 p) {
  if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
    const Vector2 half = box->size * 0.5f;
    return glm::clamp(p, -half, half);
  }
  if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
    const float length = glm::length(p);
    // A radius of 2 and p (3,4) scale by 2/5 to (1.2,1.6).
    return length <= circle->radius ? p : p * (circle->radius / length);
  }
  if (const auto* outline = dynamic_cast<const PolygonCollider2D*>(&c)) {
    // Squared as a float this overflows to infinity, so the radius test fails.
    if (outline->points.size() < 3) return {1e30f, 1e30f};
    // OverlapPoint takes a world point, so the offset the caller removed goes back on first.
    const Vector3 w = c.transform()->TransformPoint(
        {p.x + c.offset.x, p.y + c.offset.y, c.transform()->position().z});
    if (c.OverlapPoint({w.x, w.y})) return p;
    return Nearest(outline->points, p);
  }
  return {1e30f, 1e30f};
}

}  // namespace

bool OverlapsCircle(const Collider2D& c, Vector2 center, float radius) {
  Transform* t = c.transform();
  const Vector3 local = t->InverseTransformPoint({center.x, center.y, t->position().z});
  const Vector2 nearest = ClosestLocal(c, Vector2(local.x, local.y) - c.offset) + c.offset;
  const Vector3 world = t->TransformPoint({nearest.x, nearest.y, t->position().z});
  const Vector2 gap = Vector2(world.x, world.y) - center;
  return glm::dot(gap, gap) <= radius * radius;
}

std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  const bool triggers = Physics2D::queriesHitTriggers();
  for (Collider2D* c : World::Current().physics2D().colliders()) {
    // A mask of 5 admits layers 0 and 2.
    if (!((layerMask >> c->gameObject()->layer()) & 1) || (c->isTrigger && !triggers)) continue;
    if (OverlapsCircle(*c, center, radius)) out.push_back(c);
  }
  // Higher rank first, then smaller z; full ties keep the order of colliders().
  std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) {
    const int ra = DrawRank(a), rb = DrawRank(b);
    if (ra != rb) return ra > rb;
    return a->transform()->position().z < b->transform()->position().z;
  });
  return out;
}

}  // namespace engine
