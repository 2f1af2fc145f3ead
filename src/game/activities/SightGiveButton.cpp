/*
 * Writes its value on its label, removes itself where no gifts are taken, and each frame turns a
 * press into a withdrawal and matches its colour to the purse.
 */
#include "game/activities/SightGiveButton.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/activities/SightController.h"

namespace game {

void SightGiveButton::Start() {
  if (auto* label = gameObject()->GetComponentInChildren<engine::TextLabel>())
    label->text = std::to_string(value);
  SightController* sight = SightController::Find();
  if (!sight || !sight->mayDonate()) engine::Destroy(gameObject());
}

void SightGiveButton::SetColor(const engine::Color& color) {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_color(color);
}

void SightGiveButton::Update() {
  SightController* sight = SightController::Find();
  if (!sight) return;
  if (isActive && canAfford && SightController::PressedOn(gameObject())) sight->addCash(-value);
  // Judged after the withdrawal, so the press counts at once: a purse of 7 less a value of 5
  // leaves 2, and the button turns red this frame.
  const bool affords = sight->canAfford(value);
  if (!affords && canAfford) {
    SetColor(kShortColor);
    canAfford = false;
  } else if (affords && !canAfford) {
    SetColor(engine::Color::white());
    canAfford = true;
  }
}

}  // namespace game
