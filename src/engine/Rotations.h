#pragma once
// Spherical blends and the shortest turn between two directions, for
// motion over a sphere (the globe's vehicles and camera).
#include "engine/Transform.h"

namespace engine {

// The spherical blend from a to b by t (clamped to 0..1): the direction
// turns along the great circle at a constant rate and the length blends
// linearly. Opposite directions turn about an axis perpendicular to a.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

// The spherical blend from rotation a to b by t (clamped to 0..1), the
// short way round, at a constant angular rate.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

// The shortest rotation taking direction `from` to direction `to`. None
// for a zero direction; opposite directions turn half round an axis
// perpendicular to `from`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

}  // namespace engine
