#pragma once
// The simple-game kit's drag component: a press on the object's own collider
// while input is open lets the pointer pull the object along, closing
// stiffness x frame time of the gap on each frame the pointer moved
// (onDrag); the release calls onRelease.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/EventList.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace game {

class SimpleGameController;

class SimpleGameDrag : public engine::Behaviour {
 public:
  float stiffness = 25;
  engine::EventList onDrag;
  engine::EventList onRelease;

  bool dragging() const { return canDrag_; }

  void Awake() override;
  void Update() override;

 private:
  void DragStep();

  engine::Ref<SimpleGameController> controller_;
  engine::Vector2 mouseDownPos_{0, 0};
  engine::Vector2 mouseUpPos_{0, 0};
  engine::Vector2 offset_{0, 0};
  engine::Vector2 lastMousePos_{0, 0};
  engine::Ref<engine::Camera> cam_;
  engine::Ref<engine::Collider2D> cd_;
  bool canDrag_ = false;
};

}  // namespace game
