/*
 * Throws the ball by feeding pointer events to the input system, one for each call of Play: press
 * on the ball, move up, release. hand_ remembers which event comes next, and inAir_ holds back the
 * next press until the thrown ball is at rest again. Baskets are recognised by the rise in
 * earnings since the release. The counts of throws and baskets feed the two tallies that the base
 * round asks for.
 */
#include "BasketballRound.h"

#include "TextView.h"
#include "engine/Input.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "game/minigames/action/basketball/Basketball.h"
#include "game/minigames/action/basketball/BasketballController.h"

namespace trekvale {

BasketballRound::BasketballRound(std::ostream& out)
    : HeldJobRound(out, {.prefix = kPrefix,
                         .scene = kScene,
                         .name = "basketball",
                         .playing = "throwing",
                         .tellsNight = false,
                         .game = GameOf<game::BasketballController>,
                         .playOpen = PlayOpenIn<game::BasketballController>}) {}

std::string BasketballRound::EndTally() const {
  return std::to_string(throws_) + " throws, " + std::to_string(baskets_) + " baskets";
}

std::string BasketballRound::PlayedTally() const { return std::to_string(throws_) + " throws"; }

void BasketballRound::Play() {
  auto* game = engine::FindObjectOfType<game::BasketballController>();
  game::Basketball* ball = game ? game->basketball.get() : nullptr;
  if (!ball || !ball->body) return;
  engine::InputSystem& input = engine::World::Current().input();
  if (!game->canClick) {
    // Time ran out under the finger: it lets go.
    if (hand_ != Hand::Free) {
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerUp(*at);
      hand_ = Hand::Free;
    }
    return;
  }
  const int earned = game->Earned();
  if (inAir_) {
    // The throw is judged only once the ball is back at rest, so a payment made during the flight
    // is already in earned. The code then goes on to the switch, and the next press can follow in
    // the same call.
    if (ball->thrown || ball->body->velocity() != engine::Vector2{0, 0}) return;
    inAir_ = false;
    // The baskets are told; the misses are counted at the end.
    if (const int paid = earned - earnedBefore_; paid > 0) {
      // With 10 earned before the throw and 15 now, paid is 5 and the basket counts; with no rise
      // nothing is told.
      ++baskets_;
      Say("throw " + std::to_string(throws_) + " straight up: a basket, paid " +
          std::to_string(paid) + ", earned " + std::to_string(earned));
    }
  }
  switch (hand_) {
    case Hand::Free: {
      if (ball->thrown || ball->body->velocity() != engine::Vector2{0, 0}) return;
      const engine::Vector3 at = ball->transform()->position();
      // The finger is kept in world units and turned into screen coordinates for each event, so
      // kThrowRise is a distance in the world, not in pixels.
      finger_ = {at.x, at.y};
      std::optional<engine::Vector2> screen = TextView::WorldToScreen(finger_);
      if (!screen) return;
      input.PointerDown(*screen);
      hand_ = Hand::Pressed;
      return;
    }
    case Hand::Pressed: {
      finger_.y += kThrowRise;
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerMove(*at);
      hand_ = Hand::Moved;
      return;
    }
    case Hand::Moved: {
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerUp(*at);
      hand_ = Hand::Free;
      // Only a release that really threw the ball counts. Otherwise inAir_ stays false and the
      // next call starts again with a press.
      if (ball->thrown) {
        ++throws_;
        earnedBefore_ = earned;
        inAir_ = true;
      }
      return;
    }
  }
}

}  // namespace trekvale
