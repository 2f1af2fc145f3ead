/*
 * Update polls the store each frame and runs one pulse at a time; flashing blocks the next until
 * the closing callback clears it.
 */
#include "game/items/SouvenirStoreDeskHighlight.h"

#include "engine/Tween.h"
#include "game/items/SouvenirStorePopup.h"

namespace game {

void SouvenirStoreDeskHighlight::SetAlpha(float alpha) {
  if (Flash) Flash->set_alpha(alpha);
}

void SouvenirStoreDeskHighlight::SetHovering(bool h) {
  hovering = h;
  if (h && Flash) Flash->set_color(engine::Color(1, 1, 1, 1));
}

void SouvenirStoreDeskHighlight::Update() {
  if (!Store) return;
  if (Store->HoldingItem) {
    if (flashing || hovering) return;
    flashing = true;
    // The tween's callbacks can run after this object is gone, so they test self.
    engine::Ref<SouvenirStoreDeskHighlight> self(this);
    const auto alpha = [self](float a) {
      if (self) self->SetAlpha(a);
    };
    engine::Sequence pulse = engine::Tweens::NewSequence();
    pulse.Append(
        engine::Tweens::Value(0, 1, kFlashHalfSeconds, alpha).SetEase(engine::Ease::InOutSine));
    pulse.Append(
        engine::Tweens::Value(1, 0, kFlashHalfSeconds, alpha).SetEase(engine::Ease::InOutSine));
    pulse.AppendCallback([self] {
      if (!self) return;
      // Hovering may have begun during the pulse, so it ends lit or dark to match.
      self->SetAlpha(self->hovering ? 1.0f : 0.0f);
      self->flashing = false;
    });
    return;
  }
  if (!hovering) SetAlpha(0);
}

}  // namespace game
