#pragma once
// The computer's paddle: it tracks the ball's height at a speed it redraws
// every 2.5 s, and when the ball comes close it may jink for 0.3 s.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"

namespace game {

class PongController;

class PongComputerAI : public engine::Behaviour {
 public:
  static constexpr float kJinkLine = 1.25f;
  static constexpr float kJinkSeconds = 0.3f;
  static constexpr float kRedrawSeconds = 2.5f;
  static constexpr float kSlowest = 2.5f;
  static constexpr float kFastest = 12;
  static constexpr float kDeadZone = 0.1f;

  engine::Ref<PongController> controller;
  engine::Ref<engine::GameObject> ball;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Rigidbody2D> rb;
  float speed = 2.5f;
  float timePassed = 0;
  float timePassedTwisting = 0;
  float lastBallPositionX = -33;
  float ratio = 1;
  bool isTwisting = false;

  void Start() override;
  void Update() override;
};

}  // namespace game
