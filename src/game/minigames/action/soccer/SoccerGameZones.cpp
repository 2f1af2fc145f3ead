/*
 * Turns the ball's entry into a trigger area into a payout, a doubled rate or a reset. The target
 * keeps the controller's multiplier at 2 while the ball is inside it, and the goal's call to
 * AddCash pays by the value of that moment. AddCash in turn sets newPos, which sends the target
 * elsewhere.
 */
#include "game/minigames/action/soccer/SoccerGameZones.h"

#include <glm/geometric.hpp>
#include <random>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/minigames/action/soccer/SoccerGameBall.h"
#include "game/minigames/action/soccer/SoccerGameController.h"

namespace game {
namespace {

// Null for a missing collider as well as for an object that isn't the ball.
SoccerGameBall* BallOf(engine::Collider* c) {
  return c ? c->gameObject()->GetComponent<SoccerGameBall>() : nullptr;
}

float Random(float from, float to) {
  return std::uniform_real_distribution<float>(from, to)(engine::World::Current().random());
}

}  // namespace

SoccerGameGoal::SoccerGameGoal() {
  Handle(engine::kOnTriggerEnter, &SoccerGameGoal::OnTriggerEnter);
}

void SoccerGameGoal::OnTriggerEnter(engine::Collider* other) {
  // Only the ball scores: nothing else is meant to reach the net.
  if (scored || !BallOf(other)) return;
  // Blocks a second payout if the ball enters again before AfterGoal has reset it.
  scored = true;
  if (controller) controller->AddCash();
  StartCoroutine(AfterGoal());
}

engine::Routine SoccerGameGoal::AfterGoal() {
  co_await engine::WaitForSeconds(kResetSeconds);
  if (ball) ball->Reset();
  scored = false;
}

SoccerGameMultiplier::SoccerGameMultiplier() {
  Handle(engine::kOnTriggerEnter, &SoccerGameMultiplier::OnTriggerEnter);
  Handle(engine::kOnTriggerExit, &SoccerGameMultiplier::OnTriggerExit);
}

void SoccerGameMultiplier::Start() { StartCoroutine(Relocate()); }

void SoccerGameMultiplier::OnTriggerEnter(engine::Collider* other) {
  // Matched by name, so kBallName must stay equal to the ball object's name.
  if (other && other->gameObject()->name() == kBallName && controller) controller->multiplier = 2;
}

void SoccerGameMultiplier::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject()->name() == kBallName && controller) controller->multiplier = 1;
}

engine::Routine SoccerGameMultiplier::Relocate() {
  float clock = 0;
  while (true) {
    clock += static_cast<float>(engine::Time::deltaTime());
    // newPos skips the wait, and the clock starts over so that the next timed move is a full 5 s
    // away.
    if (clock > kMoveEverySeconds || newPos) {
      engine::Tweens::Kill(gameObject());
      engine::Transform* t = transform();
      const engine::Vector3 to{Random(-kMaxX, kMaxX), Random(kMinY, kMaxY), t->localPosition().z};
      const float distance = glm::distance(to, t->localPosition());
      // The longest way, corner to corner, is about 9.96 units and takes about 1 s, well within
      // the 5 s between timed moves.
      engine::Tweens::MoveLocal(t, to, distance / kSpeed);
      clock = 0;
      newPos = false;
    }
    co_await engine::NextFrame{};
  }
}

SoccerGameInstantReset::SoccerGameInstantReset() {
  Handle(engine::kOnTriggerEnter, &SoccerGameInstantReset::OnTriggerEnter);
}

void SoccerGameInstantReset::OnTriggerEnter(engine::Collider* other) {
  // Reset also cancels the ball's own timed reset, which would otherwise cut into the next kick.
  if (SoccerGameBall* ball = BallOf(other)) ball->Reset();
}

}  // namespace game
