/*
 * Moves the keeper by steering its body's velocity towards a target that depends on the state.
 * Idle patrols and turns back at the bounds through outOfBounds; Catching starts jump, which
 * follows the ball until it is in reach and then dives. From that decision on, timeToJump stops
 * Update from steering, so the dive isn't damped. The ball sets the catching state at the kick,
 * and on its own reset sets the idle state and calls Reset here.
 */
#include "game/minigames/action/soccer/SoccerGameKeeper.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/minigames/action/soccer/SoccerGameBall.h"

namespace game {
namespace {
using C = engine::RigidbodyConstraints;
// While idle or steering: no turning, and it keeps to the goal line.
constexpr C kStanding = C::FreezeRotation | C::FreezePositionZ;
// Diving: it may turn about the depth axis only.
constexpr C kDiving = C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationY;
constexpr float kNoDiveWithin = 0.5f;
constexpr float kStopWithin = 0.4f;
constexpr float kPastDepth = 0.1f;
constexpr float kReachWide = 3;
constexpr float kReachDeep = 5;
}  // namespace

float SoccerGameKeeper::RandomTrigger() {
  return std::uniform_int_distribution<int>(1, 2)(engine::World::Current().random()) == 1 ? 1.0f
                                                                                          : 2.0f;
}

void SoccerGameKeeper::ChangeIdleDirection() {
  counter = 0;
  changeDirectionTrigger = RandomTrigger();
  idleSpeed = -idleSpeed;
}

void SoccerGameKeeper::Reset() {
  // The routines are stopped below and can't clear their own flags: fixOOB left true would keep
  // the patrol from turning at the bounds.
  fixOOB = false;
  jumped = false;
  timeToJump = false;
  moving = false;
  StopAllCoroutines();
  counter = 0;
  engine::Transform* t = transform();
  t->set_localRotation(engine::Quaternion(1, 0, 0, 0));
  t->set_localPosition({0, 0, t->localPosition().z});
  if (body) {
    body->constraints = kStanding;
    body->set_velocity({0, 0, 0});
    body->set_angularVelocity({0, 0, 0});
  }
}

void SoccerGameKeeper::Update() {
  engine::Transform* t = transform();
  if (shadow) {
    engine::Transform* s = shadow->transform();
    const engine::Vector3 p = s->localPosition();
    s->set_localPosition({t->localPosition().x, p.y, p.z});
  }
  if (!body) return;
  const engine::Vector3 now = body->velocity();
  if (state == KeeperState::Idle) {
    const float x = t->localPosition().x;
    // fixOOB keeps each further frame out of bounds from starting another correction, which would
    // flip idleSpeed back again.
    if ((x < -kPatrolBound || x > kPatrolBound) && !fixOOB) StartCoroutine(outOfBounds());
    velocity = {idleSpeed, now.y, now.z};
  } else if (!jumped) {
    StartCoroutine(jump());
  }
  if (!timeToJump) {
    // At 0.02 s a frame the share is 0.1, so from standstill towards 3 the speed becomes 0.3, then
    // 0.57. The clamp keeps a long frame from overshooting the target.
    const float share =
        std::clamp(kSteerRate * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
    body->set_velocity(now + (velocity - now) * share);
  }
}

engine::Routine SoccerGameKeeper::outOfBounds() {
  fixOOB = true;
  counter = 0;
  changeDirectionTrigger = RandomTrigger();
  idleSpeed = -idleSpeed;
  // Back between the bounds the correction is over, or the keeper would
  // cross the goal in less than its 3 s and wander on past the far bound.
  const double until = engine::Time::time() + kCorrectionSeconds;
  engine::Transform* t = transform();  // the routine ends with its object
  auto over = [t, until] {
    return engine::Time::time() >= until || std::abs(t->localPosition().x) <= kPatrolBound;
  };
  co_await engine::WaitUntil(over);
  fixOOB = false;
}

engine::Routine SoccerGameKeeper::jump() {
  jumped = true;
  while (true) {
    if (!ball || !body) co_return;
    engine::Transform* t = transform();
    if (timeToJump) {
      // Turning about the depth axis must be freed first, or the torque below would have no
      // effect.
      body->constraints = kDiving;
      const bool right = t->localPosition().x < ball->transform()->localPosition().x;
      const engine::Vector3 push =
          right ? kDiveImpulse : engine::Vector3{-kDiveImpulse.x, kDiveImpulse.y, 0};
      body->AddForce(push, engine::ForceMode::Impulse);
      body->AddTorque({0, 0, right ? -kDiveTurn : kDiveTurn}, engine::ForceMode::Impulse);
      co_return;
    }
    const engine::Vector3 keeperAt = t->position();
    const engine::Vector3 ballAt = ball->transform()->position();
    const float dx = std::abs(keeperAt.x - ballAt.x);
    const float dz = std::abs(keeperAt.z - ballAt.z);
    // A ball 2 to the side and 4 away in depth sets off the dive; one 4 to the side does so only
    // when within 0.1 in depth. Up to 0.5 sideways the keeper stays on its feet and blocks.
    if ((dx > kNoDiveWithin && dz < kPastDepth) ||
        (dx > kNoDiveWithin && dx < kReachWide && dz < kReachDeep)) {
      timeToJump = true;
    } else {
      const engine::Vector3 now = body->velocity();
      // Standing still this close keeps the keeper from swinging from side to side across the
      // ball's line.
      if (dx < kStopWithin)
        velocity = {0, 0, 0};
      else
        velocity = {ballAt.x > keeperAt.x ? catchSpeed : -catchSpeed, now.y, now.z};
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
