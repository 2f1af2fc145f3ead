#pragma once
// The goalkeeper: patrols the goal line while idle and, once the ball is
// kicked, steers towards it and dives at most once.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

namespace game {

class SoccerGameBall;

enum class KeeperState { Idle = 0, Catching = 1 };

class SoccerGameKeeper : public engine::Behaviour {
 public:
  static constexpr float kPatrolBound = 2;
  static constexpr float kCorrectionSeconds = 3;
  static constexpr float kSteerRate = 5;
  static constexpr engine::Vector3 kDiveImpulse{10, 5, 0};
  static constexpr float kDiveTurn = 2;

  engine::Ref<engine::GameObject> shadow;
  engine::Ref<SoccerGameBall> ball;
  KeeperState state = KeeperState::Idle;
  engine::Ref<engine::Rigidbody> body;
  float idleSpeed = 3;
  float catchSpeed = 6;
  float counter = 0;
  float changeDirectionTrigger = 5;
  bool fixOOB = false;
  bool jumped = false;
  bool timeToJump = false;
  bool moving = false;
  engine::Vector3 velocity{0, 0, 0};  // what the keeper steers towards

  void Reset();
  void SetCatchState() { state = KeeperState::Catching; }
  void SetIdleState() { state = KeeperState::Idle; }
  void ChangeIdleDirection();

  void Update() override;

 private:
  engine::Routine jump();
  engine::Routine outOfBounds();
  float RandomTrigger();
};

}  // namespace game
