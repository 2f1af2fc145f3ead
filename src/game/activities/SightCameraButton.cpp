/*
 * Turns a press into a timed sequence: the button locks and dims, any photo comes down, the flash
 * rises and fades, and the button unlocks just before the new photo is shown. Update polls for the
 * press, and Flash carries the rest across frames.
 */
#include "game/activities/SightCameraButton.h"

#include <algorithm>

#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/activities/SightController.h"

namespace game {
namespace {

void SetFlash(engine::SpriteRenderer* flash, float alpha) {
  if (flash) flash->set_alpha(alpha);
}

}  // namespace

void SightCameraButton::Update() {
  if (!isActive || !SightController::PressedOn(gameObject())) return;
  isActive = false;
  SetColor(kPressedColor);
  if (soundCameraShutter) soundCameraShutter->Play();
  StartCoroutine(Flash());
}

void SightCameraButton::SetColor(const engine::Color& color) {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_color(color);
}

engine::Routine SightCameraButton::Flash() {
  if (SightController* sight = SightController::Find()) sight->closePhoto();
  engine::GameObject* rect = engine::GameObject::Find(SightController::kFlashRectName);
  engine::Ref<engine::SpriteRenderer> flash(rect ? rect->GetComponent<engine::SpriteRenderer>()
                                                 : nullptr);
  float alpha = 0;
  SetFlash(flash.get(), alpha);
  while (alpha < 1) {
    co_await engine::NextFrame{};
    // The clamp makes the loop end at exactly 1. At 4 per second each way takes about 0.25 s;
    // frames of 0.1 s give 0.4, 0.8, then 1.
    alpha = std::min(1.0f, alpha + kFlashSpeed * static_cast<float>(engine::Time::deltaTime()));
    SetFlash(flash.get(), alpha);
  }
  while (alpha > 0) {
    co_await engine::NextFrame{};
    alpha = std::max(0.0f, alpha - kFlashSpeed * static_cast<float>(engine::Time::deltaTime()));
    SetFlash(flash.get(), alpha);
  }
  isActive = true;
  SetColor(engine::Color::white());
  // Looked up anew rather than kept from the start, because frames have passed since.
  if (SightController* sight = SightController::Find()) sight->showPhoto();
}

}  // namespace game
