#include "engine/Object.h"

#include "engine/World.h"
#include "engine/WorldInternals.h"

namespace engine {

// Ids count per world, so that every test's world numbers from 1; an object
// made outside any world gets 0.
Object::Object() : life_(std::make_shared<Life>()) {
  World* w = World::CurrentOrNull();
  id_ = w ? WorldInternals::NextObjectId(*w) : 0;
}

Object::~Object() {
  life_->alive = false;
  ended_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
