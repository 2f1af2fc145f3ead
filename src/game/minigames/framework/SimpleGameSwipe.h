#pragma once
// The simple-game kit's swipe component: a press arms it, a release at least
// distanceRequirement away raises the event of each axis the swipe lies
// within strictness of (up, down, left, right, in that order). With
// requireColliderHit the press must land on the object's own collider;
// without it any press arms the component.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/EventList.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace game {

class SimpleGameController;

class SimpleGameSwipe : public engine::Behaviour {
 public:
  float strictness = 0.5f;
  float distanceRequirement = 0;
  bool requireColliderHit = false;
  engine::EventList onSwipeUp;
  engine::EventList onSwipeDown;
  engine::EventList onSwipeLeft;
  engine::EventList onSwipeRight;

  bool armed() const { return canRelease_; }

  void Awake() override;
  void Update() override;

 private:
  void Released();

  engine::Ref<SimpleGameController> controller_;
  engine::Vector2 mouseDownPos_{0, 0};
  engine::Vector2 mouseUpPos_{0, 0};
  engine::Vector2 currentSwipe_{0, 0};
  engine::Ref<engine::Camera> cam_;
  engine::Ref<engine::Collider2D> cd_;
  bool canRelease_ = false;
};

}  // namespace game
