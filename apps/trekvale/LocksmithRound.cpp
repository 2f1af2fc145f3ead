#include "LocksmithRound.h"

#include <cmath>

#include "TextView.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/minigames/action/locksmith/LocksmithController.h"
#include "game/minigames/action/locksmith/LocksmithLock.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace trekvale {
namespace {

// Whether the dot at `dot` degrees overlaps the pin at `pin` with `slack`
// degrees to spare on either side.
bool Over(float dot, float pin, float width, float slack) {
  return std::fabs(dot - pin) < width - slack;
}

}  // namespace

LocksmithRound::LocksmithRound(std::ostream& out)
    : HeldJobRound(out, {.prefix = kPrefix,
                         .scene = kScene,
                         .name = "locksmith",
                         .playing = "picking the lock",
                         .tellsNight = true,
                         .game = GameOf<game::LocksmithController>,
                         .playOpen = PlayOpenIn<game::LocksmithController>}) {}

std::string LocksmithRound::EndTally() const {
  return std::to_string(taps_) + " taps, " + std::to_string(hits_) + " picked, " +
         std::to_string(misses_) + " missed";
}

std::string LocksmithRound::PlayedTally() const { return std::to_string(hits_) + " picks"; }

void LocksmithRound::Play() {
  auto* game = engine::FindObjectOfType<game::LocksmithController>();
  game::LocksmithDot* dot = game ? game->locksmithDot.get() : nullptr;
  game::LocksmithPin* pin = game ? game->locksmithPin.get() : nullptr;
  game::CashCounterScript* cash = game ? game->CashCounter.get() : nullptr;
  if (!dot || !pin || !cash) return;
  // The last frame's tap has been taken by now: it paid or it missed.
  if (earnedBefore_ >= 0) {
    const int paid = cash->CashAmount - earnedBefore_;
    if (paid > 0) {
      ++hits_;
      // The first pick is told; the rest are counted at the end.
      if (hits_ == 1)
        Say("tap " + std::to_string(taps_) + " while green: picked, paid " + std::to_string(paid));
    } else if (!game->canClick) {
      // Time ran out before the tap was read.
      --taps_;
    } else {
      ++misses_;
      Say("tap " + std::to_string(taps_) + " missed: the dot had left the pin");
    }
    earnedBefore_ = -1;
  }
  const float pinAt = game::LocalAngle(*pin->transform());
  const bool pinStill = pinAt == pinBefore_;
  pinBefore_ = pinAt;
  if (waitWhite_) {
    waitWhite_ = dot->IsInsideDot();
    return;
  }
  if (!game->canClick || !pinStill || dot->direction == 0) return;
  // The tap is read next frame, the dot where it is or a step on: green
  // at both.
  const float step = dot->speed * static_cast<float>(engine::Time::deltaTime()) * dot->direction;
  const float width = dot->width + pin->width;
  const float now = game::LocalAngle(*dot->transform());
  if (!Over(now, pinAt, width, kTapSlack) || !Over(now + step, pinAt, width, kTapSlack)) return;
  const engine::Vector3 lock = dot->transform()->position();
  const std::optional<engine::Vector2> at = TextView::WorldToScreen({lock.x, lock.y});
  if (!at) return;
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(*at);
  input.PointerUp(*at);
  ++taps_;
  earnedBefore_ = cash->CashAmount;
  waitWhite_ = true;
}

}  // namespace trekvale
