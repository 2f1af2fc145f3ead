#pragma once
// Rotations that point an object's forward axis (+z) at something, and the
// blend between two rotations that turning components ease along.
#include "engine/Transform.h"

namespace engine {

// The rotation whose forward axis is `forward` and whose up axis lies as
// close to `up` as it can. No rotation for a zero forward; a forward along
// `up` keeps the shortest turn from +z.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

// Turns the transform so its forward axis points at the world position,
// its up axis towards `worldUp`. A target at the transform's own position
// leaves it as it is.
void LookAt(Transform& transform, const Vector3& worldPosition,
            const Vector3& worldUp = Vector3(0, 1, 0));

// The normalised blend from a to b by t (clamped to 0..1), the short way
// round.
Quaternion LerpRotation(const Quaternion& a, const Quaternion& b, float t);

}  // namespace engine
