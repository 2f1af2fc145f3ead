#include "engine/Object.h"

namespace engine {
namespace {
int g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
