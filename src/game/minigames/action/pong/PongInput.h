#pragma once
// The player's paddle: while selected it follows the height of the first
// touch at a fixed speed, within the view.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"

namespace game {

class PongController;

class PongInput : public engine::Behaviour {
 public:
  // Closer than this to the finger's height, the paddle stops.
  static constexpr float kDeadZone = 0.1f;

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<PongController> controller;
  bool isSelected = false;
  float speed = 10;

  void Update() override;
};

}  // namespace game
