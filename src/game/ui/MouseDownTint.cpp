/*
 * Turns the base button's held and released callbacks into Tint calls, with tinted_ remembering
 * the state shown.
 */
#include "game/ui/MouseDownTint.h"

#include "engine/Tween.h"

namespace game {

void MouseDownTint::OnEnable() {
  PressFeedbackButton::OnEnable();
  tinted_ = false;
  if (SpriteToTint) originalColor = SpriteToTint->color();
  if (ObjectToScale) originalScale = ObjectToScale->transform()->localScale();
}

void MouseDownTint::Held(bool onObject) {
  // Acts only on a change, so holding still does not restart the scale tween.
  if (onObject != tinted_) Tint(onObject);
}

void MouseDownTint::Released() { Tint(false); }

void MouseDownTint::Tint(bool on) {
  tinted_ = on;
  if (ObjectToActivate) {
    ObjectToActivate->SetActive(on);
  } else if (SpriteToTint) {
    SpriteToTint->set_color(on ? TintColor : originalColor);
  } else if (ObjectToScale) {
    engine::Tweens::Kill(gameObject());
    // Both targets come from the remembered scale, so presses never add up: 2 shrinks to 1.8 and
    // returns to 2.
    engine::Tweens::Scale(ObjectToScale->transform(),
                          on ? originalScale * kPressedScale : originalScale, kScaleSeconds)
        .SetEase(engine::Ease::OutQuart);
  }
}

}  // namespace game
