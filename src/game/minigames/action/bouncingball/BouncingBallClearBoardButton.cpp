/*
 * Runs the clear button: a tap clears the board through the game controller, then the button
 * rests. Two things keep it grey, the rest (isCountingDown) and a ball in flight (the cannon's
 * canShoot), and whichever ends last wakes it through EnableClick.
 */
#include "game/minigames/action/bouncingball/BouncingBallClearBoardButton.h"

#include "engine/Color.h"
#include "game/common/Messages.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"
#include "game/minigames/action/bouncingball/BouncingBallPinPlacement.h"

namespace game {
namespace {

BouncingBallCannon* TheCannon() {
  BouncingBallGameController* game = BouncingBallGameController::instance();
  return game ? game->Cannon() : nullptr;
}

}  // namespace

void BouncingBallClearBoardButton::Awake() {
  Handle(messages::kClicked, &BouncingBallClearBoardButton::Clicked);
  Handle("EnableClick", &BouncingBallClearBoardButton::EnableClick);
  Handle("SetIsCountingDownToFalse", &BouncingBallClearBoardButton::SetIsCountingDownToFalse);
  Handle(messages::kCanPlace, &BouncingBallClearBoardButton::CanPlace);
}

void BouncingBallClearBoardButton::Clicked() {
  if (!canClick) return;
  // Comes before the cannon test, so placing is held back even when the board is not cleared.
  if (pinner) pinner->HoldBack(kPlaceHoldSeconds);
  BouncingBallCannon* cannon = TheCannon();
  if (!cannon || !cannon->canShoot) return;
  if (BouncingBallGameController* game = BouncingBallGameController::instance()) game->ClearBoard();
  DisableClick();
  // Keeps the cannon's SetCanShoot from waking the button before the rest is over.
  isCountingDown = true;
  // If a ball is in flight at 15 s, EnableClick refuses, but the flag still drops, so SetCanShoot
  // wakes the button once that ball is gone.
  Invoke("EnableClick", kRestSeconds);
  Invoke("SetIsCountingDownToFalse", kRestSeconds);
}

void BouncingBallClearBoardButton::CanPlace() {
  if (pinner) pinner->CanPlace();
}

void BouncingBallClearBoardButton::DisableClick() {
  canClick = false;
  if (sprite) sprite->set_color(engine::Color::white().WithAlpha(kGreyAlpha));
  if (text) text->set_alpha(kGreyAlpha);
}

void BouncingBallClearBoardButton::EnableClick() {
  BouncingBallCannon* cannon = TheCannon();
  if (!cannon || !cannon->canShoot) return;
  canClick = true;
  if (sprite) sprite->set_color(engine::Color::white());
  if (text) text->set_alpha(1);
}

void BouncingBallClearBoardButton::SetIsCountingDownToFalse() { isCountingDown = false; }

}  // namespace game
