/*
 * Turns the ring's current scale into a score. Reset runs the shrink from full size, and GetCash
 * throws a dart at the rim, converts the scale into pay and starts the next round.
 */
#include "game/minigames/action/dart/DartCircle.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <random>

#include "engine/World.h"
#include "game/minigames/action/dart/DartController.h"

namespace game {

void DartCircle::Start() { transform()->set_localScale({0, 0, 0}); }

void DartCircle::Reset(bool increaseSpeed) {
  if (increaseSpeed) time = std::clamp(time - kSpeedUp, kMinTime, kMaxTime);
  leanID.Kill();
  transform()->set_localScale({1, 1, 1});
  leanID = engine::Tweens::Scale(transform(), {0, 0, 1}, time)
               .SetEase(engine::Ease::InQuart)
               .SetLoops(-1);
}

engine::Vector3 DartCircle::RandomPosition() {
  const float unit = std::uniform_real_distribution<float>(0, 1)(engine::World::Current().random());
  const float angle = glm::radians(unit * 360);
  const float radius = transform()->localScale().x * kRimRadius;
  return {radius * std::sin(angle), radius * std::cos(angle) + kBoardCentreY, 0};
}

int DartCircle::GetCash(int SalaryPerItem) {
  // Thrown and measured before Reset, which puts the scale back to 1.
  if (controller) controller->ThrowDart(RandomPosition());
  const float s = transform()->localScale().x;
  int pay;
  // With a salary of 30, scale 0.05 pays 30, 0.3 pays 10 and 0.7 pays 7 by integer division.
  if (s > 0.99f)
    pay = 0;
  else if (s < 0.1f)
    pay = SalaryPerItem;
  else if (s > 0.1f && s < 0.5f)
    pay = SalaryPerItem / 3;
  else
    pay = SalaryPerItem / 4;
  Reset(pay > 1);
  return pay;
}

}  // namespace game
