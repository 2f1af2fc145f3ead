#pragma once
// Trigger enter for 2D colliders: one trigger keeps the colliders that
// overlapped it at the last check, and each check reports those that came
// in since. Overlap is tested on world bounds (of boxes, circles and
// polygons), which is as close as the game's kill areas and pickups need.
// (Bodies and colliders also send the trigger messages of Collision2D.h.)
#include <optional>
#include <vector>

#include "engine/Object.h"
#include "engine/Physics2D.h"

namespace engine {

struct Bounds2D {
  Vector2 min{0, 0};
  Vector2 max{0, 0};
  bool Overlaps(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// The world bounds of a box, circle or polygon collider; nullopt for others.
std::optional<Bounds2D> WorldBounds(const Collider2D& collider);

class TriggerContacts2D {
 public:
  // The enabled colliders on active objects, other than the trigger itself
  // and those on its own object, that overlap it now and did not at the
  // last check. An inactive or disabled trigger reports nothing and
  // forgets what it held.
  std::vector<Collider2D*> Entered(const Collider2D& trigger);

 private:
  std::vector<Ref<Collider2D>> inside_;
};

}  // namespace engine
