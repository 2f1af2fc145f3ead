/*
 * Draws whole-number speeds from the world's random source, moves the current speed at most 5 per
 * frame towards the target, and turns about z by speed times frame time.
 */
#include "game/ui/LoadingRotator.h"

#include <cmath>
#include <random>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game {

int LoadingRotator::RandomSpeed(int from, int to) const {
  const int a = Direction * from;
  const int b = Direction * to;
  if (a == b) return a;
  // The distribution includes both ends, so the excluded one is moved in by one: Direction -1 with
  // 100 to 360 draws from -359 to -100.
  std::uniform_int_distribution<int> pick(a < b ? a : b + 1, a < b ? b - 1 : a);
  return pick(engine::World::Current().random());
}

void LoadingRotator::Start() {
  currentSpeed = static_cast<float>(RandomSpeed(100, 360));
  targetSpeed = static_cast<float>(RandomSpeed(50, 360));
}

void LoadingRotator::Update() {
  if (engine::Time::frameCount() % 30 == 0) targetSpeed = static_cast<float>(RandomSpeed(50, 360));
  // Steps are per frame, not per second, as the spinner always did.
  if (std::abs(targetSpeed - currentSpeed) <= kMaxStep)
    currentSpeed = targetSpeed;
  else
    currentSpeed += targetSpeed > currentSpeed ? kMaxStep : -kMaxStep;
  transform()->Rotate({0, 0, -currentSpeed * static_cast<float>(engine::Time::deltaTime())});
}

}  // namespace game
