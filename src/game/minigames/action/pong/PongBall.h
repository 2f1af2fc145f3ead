#pragma once
// The paddle game's ball: its triggers with the paddles (sent back faster
// and angled by where it hit), the side walls (bounced) and the goal
// lines (a point, then the next serve).
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace game {

class PongController;

class PongBall : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "PongBall";
  // How much of where it hit the paddle, and of its old vertical speed,
  // goes into the new vertical speed.
  static constexpr float kAngleFactor = 5;
  static constexpr float kKeptVertical = 0.5f;

  engine::Ref<engine::AudioSource> soundBrickHit;
  engine::Ref<engine::AudioSource> soundScoreWallHit;
  engine::Ref<PongController> controller;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other);
  void OnTriggerStay2D(engine::Collider2D* other);
};

}  // namespace game
