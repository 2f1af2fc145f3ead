/*
 * Keeps a point on the globe's sphere at every update, and lists the objects that share its
 * parent, either all of them or those within a distance.
 */
#include "game/travel/TransportationPoint.h"

#include <glm/glm.hpp>

#include "engine/LookRotation.h"

namespace game {
namespace {
// At or below this length a position has no direction to scale along.
constexpr float kNoDirection = 0.00001f;
constexpr float kSelfDistance = 0.1f;
}  // namespace

void TransportationPoint::Update() {
  engine::Transform* t = transform();
  engine::LookAt(*t, engine::Vector3(0, 0, 0));
  const engine::Vector3 local = t->localPosition();
  const float length = glm::length(local);
  // Scales along the current direction: a local (0, 0, 3.58) becomes (0, 0, 7.16). The length test
  // keeps a zero vector from being divided by zero.
  t->set_localPosition(length > kNoDirection ? local / length * kSurfaceRadius
                                             : engine::Vector3(0, 0, 0));
}

std::vector<engine::GameObject*> TransportationPoint::GetAllNodes() const {
  std::vector<engine::GameObject*> out;
  engine::Transform* parent = transform()->parent();
  // A point without a parent has no siblings to list, so it returns itself alone.
  if (!parent) {
    out.push_back(gameObject());
    return out;
  }
  out.reserve(parent->children().size());
  for (engine::Transform* child : parent->children()) out.push_back(child->gameObject());
  return out;
}

std::vector<engine::GameObject*> TransportationPoint::GetClosestNodes(float maxDistance) const {
  std::vector<engine::GameObject*> out;
  const engine::Vector3 here = transform()->position();
  for (engine::GameObject* node : GetAllNodes()) {
    const float d = glm::distance(here, node->transform()->position());
    // The lower bound also drops other nodes lying almost on top of this one.
    if (d <= maxDistance && d > kSelfDistance) out.push_back(node);
  }
  return out;
}

}  // namespace game
