#pragma once
// One string of the net: a line from its own node to `next`, redrawn on a
// physics step only when either end has moved.
#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"

namespace game {

class BasketballNetString : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kNever{-1, -1, -1};

  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::Transform> next;
  std::array<engine::Vector3, 2> positions{};
  // Finds `next` itself: the body that the parent's joint of this string's
  // index (among the strings under the parent) holds.
  bool automated = false;
  engine::Vector3 oldPos = kNever;
  engine::Vector3 oldNextPos = kNever;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
