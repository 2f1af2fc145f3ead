/*
 * Sweeps the pin with an endless tween and turns the place where it is stopped into the kick's
 * reading.
 */
#include "game/minigames/action/soccer/SoccerGameGradient.h"

#include <cmath>

namespace game {

void SoccerGameGradient::StartMoving() {
  if (!pinSprite) return;
  moveID.Kill();
  Reset();
  engine::Transform* pin = pinSprite->transform();
  moveID = engine::Tweens::MoveLocal(pin, {std::abs(startPos), 0, kPinDepth}, kSweepSeconds)
               .SetEase(easeType)
               .SetLoops(-1, engine::LoopType::Restart);
}

void SoccerGameGradient::StopMoving() {
  moveID.Kill();
  if (pinSprite && startPos != 0) {
    // Read before Reset moves the pin back. With startPos = -1.5, a pin at x = 0 reads 1.5 / 3 =
    // 0.5.
    const float x = pinSprite->transform()->localPosition().x;
    value = (x + std::abs(startPos)) / std::abs(2 * startPos);
  }
  Reset();
}

void SoccerGameGradient::Reset() {
  if (pinSprite) pinSprite->transform()->set_localPosition({startPos, 0, kPinDepth});
}

}  // namespace game
