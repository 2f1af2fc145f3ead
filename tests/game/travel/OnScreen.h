#pragma once
// Where a tappable object lies on the screen the main camera shows: its
// collider's box in viewport units, 0 to 1 across and up the screen.
#include <optional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/TriggerContacts2D.h"

namespace travel_test {

inline std::optional<engine::Bounds2D> ViewportBox(const engine::GameObject& go) {
  const engine::Camera* cam = engine::Camera::main();
  const auto* collider = go.GetComponent<engine::Collider2D>();
  if (!cam || !collider) return std::nullopt;
  const std::optional<engine::Bounds2D> world = engine::WorldBounds(*collider);
  if (!world) return std::nullopt;
  const engine::Vector3 low = cam->WorldToViewportPoint({world->min.x, world->min.y, 0});
  const engine::Vector3 high = cam->WorldToViewportPoint({world->max.x, world->max.y, 0});
  return engine::Bounds2D{{low.x, low.y}, {high.x, high.y}};
}

// The whole box is on the screen, so a finger reaches every part of it.
inline bool OnScreen(const engine::GameObject& go) {
  const std::optional<engine::Bounds2D> box = ViewportBox(go);
  return box && box->min.x >= 0 && box->min.y >= 0 && box->max.x <= 1 && box->max.y <= 1;
}

}  // namespace travel_test
