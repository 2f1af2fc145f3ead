#pragma once
// The trigger areas of the penalty field: the goal, the moving multiplier
// target in the goal mouth, and the zones that send the ball back at once.
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Transform.h"

namespace game {

class SoccerGameBall;
class SoccerGameController;
class SoccerGameKeeper;

class SoccerGameGoal : public engine::Behaviour {
 public:
  static constexpr float kResetSeconds = 1.5f;

  engine::Ref<SoccerGameBall> ball;
  engine::Ref<SoccerGameController> controller;
  engine::Ref<SoccerGameKeeper> keeper;
  bool scored = false;

  SoccerGameGoal();
  void OnTriggerEnter(engine::Collider* other);

 private:
  engine::Routine AfterGoal();
};

class SoccerGameMultiplier : public engine::Behaviour {
 public:
  static constexpr const char* kBallName = "Football";
  static constexpr float kMoveEverySeconds = 5;
  static constexpr float kSpeed = 10;
  static constexpr float kMaxX = 4.87f;
  static constexpr float kMinY = 0.92f;
  static constexpr float kMaxY = 2.98f;

  engine::Ref<SoccerGameController> controller;
  bool newPos = false;  // move to a new place now

  SoccerGameMultiplier();
  void Start() override;
  void OnTriggerEnter(engine::Collider* other);
  void OnTriggerExit(engine::Collider* other);

 private:
  engine::Routine Relocate();
};

class SoccerGameInstantReset : public engine::Behaviour {
 public:
  SoccerGameInstantReset();
  void OnTriggerEnter(engine::Collider* other);
};

}  // namespace game
