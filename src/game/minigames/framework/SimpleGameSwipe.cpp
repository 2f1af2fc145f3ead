/*
 * Turns a mouse press and release into swipe events by comparing their two world points. Update
 * stores the press point and arms the component; Released measures the way from there, raises the
 * matching events and disarms. Input is ignored while there is no controller or it refuses clicks,
 * so a release in that time goes unnoticed.
 */
#include "game/minigames/framework/SimpleGameSwipe.h"

#include <glm/glm.hpp>

#include "engine/Input.h"
#include "game/minigames/framework/SimpleGameController.h"
#include "game/minigames/framework/SimpleGamePointer.h"

namespace game {

void SimpleGameSwipe::Awake() {
  controller_ = gameObject()->GetComponentInParent<SimpleGameController>();
  cd_ = GetComponent<engine::Collider2D>();
}

void SimpleGameSwipe::Update() {
  if (!controller_ || !controller_->CanClick()) return;
  if (!cam_) cam_ = simple_game::OrthographicCamera(gameObject());
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseDownPos_ = simple_game::PointerWorldPoint(cam_);
    if (requireColliderHit) {
      engine::Collider2D* hit = engine::Physics2D::OverlapPoint(mouseDownPos_);
      if (!cd_ || !hit) {
        canRelease_ = false;
        return;
      }
      // Another object's collider leaves the component as it was.
      if (hit == cd_.get()) canRelease_ = true;
    } else {
      // Without the collider test nothing else would ever arm the component.
      canRelease_ = true;
    }
  }
  if (engine::Input::GetMouseButtonUp(0) && canRelease_) Released();
}

void SimpleGameSwipe::Released() {
  mouseUpPos_ = simple_game::PointerWorldPoint(cam_);
  const engine::Vector2 v = mouseUpPos_ - mouseDownPos_;
  const float length = glm::length(v);
  // Too short: stays armed for a later release.
  if (length < distanceRequirement) return;
  currentSwipe_ = length <= 0.00001f ? engine::Vector2{0, 0} : v / length;
  const engine::Vector2 d = currentSwipe_;
  // Limits the cross axis of the unit vector, ends excluded. At a strictness of 0.5 a swipe along
  // (0.6, 0.8) raises nothing; at 0.9 it raises both up and right.
  const auto within = [this](float c) { return -strictness < c && c < strictness; };
  if (d.y > 0 && within(d.x)) onSwipeUp.Invoke();
  if (d.y < 0 && within(d.x)) onSwipeDown.Invoke();
  if (d.x < 0 && within(d.y)) onSwipeLeft.Invoke();
  if (d.x > 0 && within(d.y)) onSwipeRight.Invoke();
  canRelease_ = false;
}

}  // namespace game
