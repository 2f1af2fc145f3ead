/*
 * Reduces colliders to axis-aligned world boxes and compares one trigger's box with those of the
 * world's other colliders. Entered builds a fresh overlap set on each call and returns what the
 * set left in inside_ by the last call did not hold. That set does not record its trigger, so each
 * trigger needs a TriggerContacts2D of its own.
 */
#include "engine/TriggerContacts2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

std::optional<Bounds2D> WorldBounds(const Collider2D& collider) {
  const Transform* t = collider.transform();
  if (!t) return std::nullopt;
  std::vector<Vector3> corners;
  if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
    const Vector2 h = box->size * 0.5f;
    // All four corners are needed because the transform may turn the box: a 2 by 2 box at 45
    // degrees reaches about 1.41 from its centre, not 1.
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners.push_back(t->TransformPoint(
            Vector3(collider.offset.x + sx * h.x, collider.offset.y + sy * h.y, 0)));
  } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
    const Vector3 centre = t->TransformPoint(Vector3(collider.offset.x, collider.offset.y, 0));
    const Vector3 scale = t->lossyScale();
    // The larger scale wins and its sign is dropped: radius 0.5 at scale (2, -3) gives 1.5.
    const float r = circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    corners.push_back(centre - Vector3(r, r, 0));
    corners.push_back(centre + Vector3(r, r, 0));
  } else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider)) {
    for (Vector2 p : polygon->points)
      corners.push_back(t->TransformPoint(Vector3(p + collider.offset, 0)));
    if (corners.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  Bounds2D b{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
  for (const Vector3& c : corners) {
    b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
    b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
  }
  return b;
}

std::vector<Collider2D*> TriggerContacts2D::Entered(const Collider2D& trigger) {
  std::vector<Collider2D*> entered;
  const std::optional<Bounds2D> area =
      trigger.isActiveAndEnabled() ? WorldBounds(trigger) : std::nullopt;
  if (!area) {
    // Colliders still overlapping when the trigger is enabled again are therefore reported anew.
    inside_.clear();
    return entered;
  }
  std::vector<Ref<Collider2D>> now;
  for (Collider2D* c : World::Current().physics2D().colliders()) {
    if (c == &trigger || c->gameObject() == trigger.gameObject() || !c->isActiveAndEnabled())
      continue;
    const std::optional<Bounds2D> b = WorldBounds(*c);
    if (!b || !area->Overlaps(*b)) continue;
    now.emplace_back(c);
    const bool before = std::any_of(inside_.begin(), inside_.end(),
                                    [c](const Ref<Collider2D>& r) { return r.get() == c; });
    if (!before) entered.push_back(c);
  }
  inside_ = std::move(now);
  return entered;
}

}  // namespace engine
