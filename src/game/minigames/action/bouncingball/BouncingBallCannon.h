#pragma once
// The cannon on the left of the board. Each placing finds the smallest
// force from 2000 (in steps of 50, up to 3000) whose path passes high over
// the goal, and draws the aiming path; a shot fires one ball with that
// force.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/SceneManager.h"

namespace game {

class BouncingBallClearBoardButton;

class BouncingBallCannon : public engine::Behaviour {
 public:
  static constexpr const char* kBallName = "BouncingBall";
  static constexpr const char* kMuzzleChild = "Muzzle";
  static constexpr int kStartForce = 2000;
  static constexpr int kForceStep = 50;
  static constexpr int kForceRaises = 20;
  static constexpr int kPathPoints = 70;
  // The power check reaches past the goal's x less this, and this high
  // above it.
  static constexpr float kGoalLeftReach = 1.55f;
  static constexpr float kGoalClearance = 5;
  // The ball's mass in the check's velocity.
  static constexpr float kBallMass = 1.2f;
  static constexpr float kButtonTravel = 0.4f;
  static constexpr float kButtonUpSeconds = 1.5f;
  static constexpr int kReadyFrames = 3;

  engine::Prefab ballPrefab;
  engine::Ref<engine::Transform> ballStart;
  engine::Ref<engine::Transform> muzzle;
  engine::Ref<engine::Transform> buttonTop;
  int shootForce = kStartForce;
  // The aiming path on the child "Muzzle".
  engine::Ref<engine::LineRenderer> liner;
  std::vector<engine::Vector3> testPos;
  engine::Ref<engine::Transform> goal;
  bool goalHit = false;
  bool canShoot = false;
  engine::Prefab cannonEffect;
  engine::Ref<BouncingBallClearBoardButton> clearButton;

  // Fires a ball when the cannon can shoot.
  void Shoot();
  // The power for the cannon's and goal's places, and the aiming path.
  void NewPos();
  // Whether the current force's path passes high over the goal.
  bool CheckPower();
  // Fills testPos with the points after each step of the path.
  void UpdateTrajectory(engine::Vector3 initialPosition, engine::Vector3 initialVelocity,
                        engine::Vector3 gravity);
  // Draws the path on the aiming line, its first point at the start.
  void ShowNewBallPath(engine::Vector3 initialPosition, engine::Vector3 initialVelocity,
                       engine::Vector3 gravity);
  void BallDestroyed();
  void GoalScored();
  void ButtonTopDown();
  void ButtonTopUp();
  void ActivateCannonEffect();
  void DeactivateCannonEffect();
  // The launch speed per unit of (muzzle - ball start): as the fired ball
  // gets it, and as the aiming path draws it.
  float CalculateVelocity() const;
  float CalculateVelocity2() const;

  // The path step shared by the check and the drawing: each step covers
  // about half a unit of the path at the start speed.
  static void StepPath(engine::Vector3& position, engine::Vector3& velocity,
                       engine::Vector3 gravity, float t);

  void Awake() override;
  void Start() override;

 private:
  engine::LineRenderer* Liner();
  engine::Vector3 Aim() const;
  engine::Vector3 Gravity() const;
  engine::Routine SetCanShoot();

  engine::Ref<engine::GameObject> effect_;
};

}  // namespace game
