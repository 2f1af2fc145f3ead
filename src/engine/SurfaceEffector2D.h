#pragma once
// A conveyor belt: what touches a collider on this object that has
// usedByEffector set is carried along the collider's surface at `speed`
// (world units per second; positive runs to the right along a belt's top
// face). Box2D's tangent speed of a contact does the carrying, so friction
// decides how fast a body takes the belt's speed.
#include "engine/Behaviour.h"

namespace engine {

class SurfaceEffector2D : public Behaviour {
 public:
  float speed = 0;
};

}  // namespace engine
