#pragma once
// The circle query of the 2D colliders: every enabled collider a world
// circle touches, its nearest point (found in the collider's own space)
// within the radius, front first as Physics2D's point queries. A box under
// a scale that is not the same on both axes and a turn is tested in its
// own space, so its nearest point is close, not exact.
#include <vector>

#include "engine/Physics2D.h"

namespace engine {

bool OverlapsCircle(const Collider2D& collider, Vector2 center, float radius);
std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                          int layerMask = kDefaultRaycastLayers);

}  // namespace engine
