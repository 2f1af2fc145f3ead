/*
 * Picks a launch force for the current board, draws the aiming path and fires the balls. NewPos
 * has to run after goal and cannon are in place: it raises shootForce until CheckPower accepts the
 * simulated path, and Shoot later pushes the ball with that same force. canShoot is the gate
 * between shots: Shoot closes it, and BallDestroyed opens it again through the SetCanShoot
 * coroutine.
 */
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"

#include <glm/geometric.hpp>

#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "game/minigames/action/bouncingball/BouncingBallAudioController.h"
#include "game/minigames/action/bouncingball/BouncingBallBall.h"
#include "game/minigames/action/bouncingball/BouncingBallClearBoardButton.h"
#include "game/minigames/action/bouncingball/BouncingBallLineRenderer.h"

namespace game {
namespace {

constexpr float kPathStepLength = 0.5f;
constexpr float kFlashSeconds = 0.2f;

}  // namespace

void BouncingBallCannon::Awake() {
  // These names must match the strings passed to Invoke in Shoot and ActivateCannonEffect, or the
  // delayed calls would not reach their methods.
  Handle("ButtonTopUp", &BouncingBallCannon::ButtonTopUp);
  Handle("DeactivateCannonEffect", &BouncingBallCannon::DeactivateCannonEffect);
}

void BouncingBallCannon::Start() { Liner(); }

// Looked up on first use and kept in liner. The result is null when the muzzle child or its line
// is missing, so callers test it.
engine::LineRenderer* BouncingBallCannon::Liner() {
  if (!liner)
    if (engine::Transform* child = transform()->Find(kMuzzleChild))
      liner = child->gameObject()->GetComponent<engine::LineRenderer>();
  return liner.get();
}

// Not normalised: the distance between the two points scales both push and speed. With the points
// 0.5 apart and the cannon at -30 degrees it is about (0.25, 0.43), up and to the right.
engine::Vector3 BouncingBallCannon::Aim() const {
  if (!muzzle || !ballStart) return {0, 0, 0};
  return muzzle->position() - ballStart->position();
}

engine::Vector3 BouncingBallCannon::Gravity() const {
  const engine::Vector2 g = engine::Physics2D::gravity();
  return {g.x, g.y, 0};
}

// Force times one physics step over mass. With a step of 0.02 s, for example, force 2000 gives
// 2000 * 0.02 / 1.2 = 33.3, which an Aim of length 0.5 turns into 16.7 units per second.
float BouncingBallCannon::CalculateVelocity() const {
  return static_cast<float>(engine::Time::fixedDeltaTime()) * static_cast<float>(shootForce) /
         kBallMass;
}

float BouncingBallCannon::CalculateVelocity2() const {
  return static_cast<float>(engine::Time::fixedDeltaTime()) * static_cast<float>(shootForce);
}

void BouncingBallCannon::StepPath(engine::Vector3& position, engine::Vector3& velocity,
                                  engine::Vector3 gravity, float t) {
  // The position moves first because it needs the velocity from before the step; in this order the
  // result is exact for constant gravity.
  position += velocity * t + gravity * (t * t / 2);
  velocity += gravity * t;
}

void BouncingBallCannon::UpdateTrajectory(engine::Vector3 initialPosition,
                                          engine::Vector3 initialVelocity,
                                          engine::Vector3 gravity) {
  testPos.clear();
  const float speed = glm::length(initialVelocity);
  // Avoids a division by zero; testPos stays empty, so CheckPower answers false.
  if (speed <= 0) return;
  const float t = kPathStepLength / speed;
  engine::Vector3 p = initialPosition;
  engine::Vector3 v = initialVelocity;
  for (int i = 0; i < kPathPoints; ++i) {
    StepPath(p, v, gravity, t);
    testPos.push_back(p);
  }
}

void BouncingBallCannon::ShowNewBallPath(engine::Vector3 initialPosition,
                                         engine::Vector3 initialVelocity, engine::Vector3 gravity) {
  engine::LineRenderer* line = Liner();
  if (!line) return;
  std::vector<engine::Vector3> points;
  const float speed = glm::length(initialVelocity);
  engine::Vector3 p = initialPosition;
  engine::Vector3 v = initialVelocity;
  points.push_back(p);
  if (speed > 0) {
    const float t = kPathStepLength / speed;
    // Starts at 1 because the start point is already in the list, which keeps the line at 70
    // points.
    for (int i = 1; i < kPathPoints; ++i) {
      StepPath(p, v, gravity, t);
      points.push_back(p);
    }
  }
  line->SetPositions(std::move(points));
}

bool BouncingBallCannon::CheckPower() {
  if (!ballStart || !goal) return false;
  UpdateTrajectory(ballStart->position(), Aim() * CalculateVelocity(), Gravity());
  const engine::Vector3 target = goal->position();
  // One point beyond both limits is enough. For a goal at (2, -1) it needs x above 0.45 and y
  // above 4.
  for (const engine::Vector3& p : testPos)
    if (p.x > target.x - kGoalLeftReach && p.y > target.y + kGoalClearance) return true;
  return false;
}

void BouncingBallCannon::NewPos() {
  shootForce = kStartForce;
  // If 2000 and 2050 fail and 2100 passes, the force stays at 2100. After 20 raises it ends at
  // 3000, which is used without another check.
  for (int i = 0; i < kForceRaises && !CheckPower(); ++i) shootForce += kForceStep;
  if (ballStart) ShowNewBallPath(ballStart->position(), Aim() * CalculateVelocity2(), Gravity());
  // This line sits on the cannon itself and is separate from the aiming line on the muzzle child.
  if (auto* trail = GetComponent<engine::LineRenderer>()) trail->set_positionCount(0);
}

void BouncingBallCannon::Shoot() {
  if (!canShoot || !ballPrefab || !ballStart) return;
  if (engine::LineRenderer* line = Liner()) line->set_positionCount(0);
  engine::GameObject* ball = engine::Instantiate(ballPrefab);
  ball->transform()->set_position(ballStart->position());
  ball->transform()->set_rotation(transform()->rotation());
  // BouncingBallGoal recognises a ball by this name.
  ball->set_name(kBallName);
  auto* body = ball->GetComponent<engine::Rigidbody2D>();
  const engine::Vector3 push = Aim() * static_cast<float>(shootForce);
  // Once, as a force: it acts through one physics step.
  if (body) body->AddForce({push.x, push.y}, engine::ForceMode2D::Force);
  if (auto* own = ball->GetComponent<BouncingBallBall>()) own->cannon = this;
  if (auto* trail = GetComponent<BouncingBallLineRenderer>()) trail->NewBall(ball);

  if (cannonEffect) {
    engine::GameObject* flash = engine::Instantiate(cannonEffect, transform());
    flash->transform()->set_position(ballStart->position());
  }
  if (BouncingBallAudioController* audio = BouncingBallAudioController::instance())
    audio->PlayShootSound();

  canShoot = false;
  if (clearButton) clearButton->DisableClick();
  ButtonTopDown();
  Invoke("ButtonTopUp", kButtonUpSeconds);
}

void BouncingBallCannon::BallDestroyed() {
  goalHit = false;
  StartCoroutine(SetCanShoot());
}

engine::Routine BouncingBallCannon::SetCanShoot() {
  for (int i = 0; i < kReadyFrames; ++i) co_await engine::NextFrame{};
  // Must come before EnableClick, which refuses while canShoot is false. During the clear button's
  // rest the button is left grey for its own timer to wake.
  canShoot = true;
  if (clearButton && !clearButton->isCountingDown) clearButton->EnableClick();
}

void BouncingBallCannon::GoalScored() {
  goalHit = true;
  if (auto* trail = GetComponent<BouncingBallLineRenderer>()) trail->Scoring();
}

// Moves relative to the current place, so each call needs one ButtonTopUp or the top drifts by
// 0.4.
void BouncingBallCannon::ButtonTopDown() {
  if (!buttonTop) return;
  engine::Vector3 p = buttonTop->localPosition();
  p.y -= kButtonTravel;
  buttonTop->set_localPosition(p);
}

void BouncingBallCannon::ButtonTopUp() {
  if (!buttonTop) return;
  engine::Vector3 p = buttonTop->localPosition();
  p.y += kButtonTravel;
  buttonTop->set_localPosition(p);
}

void BouncingBallCannon::ActivateCannonEffect() {
  if (!cannonEffect || !ballStart) return;
  if (!effect_) effect_ = engine::Instantiate(cannonEffect, transform());
  effect_->transform()->set_position(ballStart->position());
  effect_->SetActive(true);
  Invoke("DeactivateCannonEffect", kFlashSeconds);
}

void BouncingBallCannon::DeactivateCannonEffect() {
  if (effect_) effect_->SetActive(false);
}

}  // namespace game
