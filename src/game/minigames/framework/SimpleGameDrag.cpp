/*
 * Update follows one press from button down to release, and only while the controller accepts
 * clicks. The press records the grab offset and decides whether this object is held, DragStep
 * moves it, and the release ends the hold.
 */
#include "game/minigames/framework/SimpleGameDrag.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/minigames/framework/SimpleGameController.h"
#include "game/minigames/framework/SimpleGamePointer.h"

namespace game {

void SimpleGameDrag::Awake() {
  controller_ = gameObject()->GetComponentInParent<SimpleGameController>();
  cd_ = GetComponent<engine::Collider2D>();
}

void SimpleGameDrag::Update() {
  if (!controller_ || !controller_->CanClick()) return;
  if (!cam_) cam_ = simple_game::OrthographicCamera(gameObject());
  if (engine::Input::GetMouseButtonDown(0)) {
    const engine::Vector2 p = simple_game::PointerWorldPoint(cam_);
    mouseDownPos_ = p;
    const engine::Vector3 at = transform()->position();
    // Keeps the grabbed point under the pointer: an object at x 2 pressed at x 1.5 stays 0.5 to
    // its right.
    offset_ = {at.x - p.x, at.y - p.y};
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(p);
    if (!cd_ || !hit) {
      canDrag_ = false;
      return;
    }
    if (hit == cd_.get()) canDrag_ = true;
  }
  if (!engine::Input::GetMouseButtonUp(0) && canDrag_) DragStep();
  if (engine::Input::GetMouseButtonUp(0)) {
    mouseUpPos_ = simple_game::PointerWorldPoint(cam_);
    // Entries of onRelease still see dragging() as true, since the flag falls afterwards.
    if (canDrag_) onRelease.Invoke();
    canDrag_ = false;
  }
}

void SimpleGameDrag::DragStep() {
  const engine::Vector2 p = simple_game::PointerWorldPoint(cam_);
  // A resting pointer makes no step, even if the object has not caught up yet.
  if (p == lastMousePos_) return;
  lastMousePos_ = p;
  const engine::Vector3 from = transform()->position();
  const engine::Vector3 target{p.x + offset_.x, p.y + offset_.y, from.z};
  // At stiffness 25, a frame of 0.02 s closes half the gap; from 0.04 s on the clamp stops at the
  // target instead of overshooting.
  const float t = std::clamp(stiffness * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
  transform()->set_position(from + (target - from) * t);
  onDrag.Invoke();
}

}  // namespace game
