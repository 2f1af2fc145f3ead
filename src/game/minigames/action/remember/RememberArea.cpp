/*
 * Judges a tap on a cell and shows the cell's state by its colour. The controller lights cells
 * with Choose, blinks missed ones and resets them between rounds; a tap goes back to it as
 * ClickedChosen or Wrong.
 */
#include "game/minigames/action/remember/RememberArea.h"

#include "game/minigames/action/remember/RememberController.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/ui/RaycastHandler.h"

namespace game {

void RememberArea::Awake() { Handle(RaycastHandler::kClicked, &RememberArea::mouseDown); }

void RememberArea::mouseDown() {
  engine::GameObject* handler = engine::GameObject::Find(MiniGameBehaviour::kObjectName);
  auto* controller = handler ? handler->GetComponent<RememberController>() : nullptr;
  if (!controller) return;
  // A tap while the cells are lit ends the lighting and counts as any tap.
  if (controller->isFlashing) controller->CancelFlash();
  if (isChecked || !controller->mayClick2) return;
  // Set before the controller is told, so a second tap on the cell cannot count twice.
  isChecked = true;
  if (hasBeenChosen) {
    Tint(kLit);
    controller->ClickedChosen();
  } else {
    Tint(kWrong);
    controller->Wrong();
  }
}

void RememberArea::Choose() {
  hasBeenChosen = true;
  Tint(kLit);
}

void RememberArea::Blink() {
  if (blinking_.running()) StopCoroutine(blinking_);
  blinking_ = StartCoroutine(blink());
}

engine::Routine RememberArea::blink() {
  if (canBlink) Tint(kMissed);
  co_await engine::WaitForSeconds(kBlinkSeconds);
  if (canBlink) Tint(kNormal);
  co_await engine::WaitForSeconds(kBlinkSeconds);
  if (canBlink) Tint(kMissed);
}

void RememberArea::Normalize() {
  // The blink lasts 2 seconds but the next round comes after 1; left running, it would paint
  // yellow over the new round.
  if (blinking_.running()) StopCoroutine(blinking_);
  Tint(kNormal);
}

void RememberArea::Reset() {
  Normalize();
  hasBeenChosen = false;
  isChecked = false;
}

void RememberArea::Tint(const engine::Color& color) {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_color(color);
}

engine::Color RememberArea::tint() const {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  return sprite ? sprite->color() : kNormal;
}

}  // namespace game
