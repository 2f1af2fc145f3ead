/*
 * Plays the reload of the sling: stone1 fades in and moves to the front place while stone0 moves
 * to the pouch, then Reset returns both to where the next reload starts.
 */
#include "game/minigames/action/slingshot/SlingshotAmmo.h"

#include "engine/Input.h"
#include "engine/Tween.h"

namespace game {

void SlingshotAmmo::GiveAmmo() {
  if (!stone0 || !stone1) return;
  engine::Tweens::Alpha(stone1, 1, kNextSeconds).SetDelay(kDelay);
  engine::Tweens::MoveLocal(stone1->transform(), kFrontAt, kNextSeconds).SetDelay(kDelay);
  // Reset hangs on this tween alone, so it decides when both stones jump back.
  engine::Tweens::MoveLocal(stone0->transform(), kPouchAt, kFrontSeconds)
      .SetDelay(kDelay)
      .OnComplete([self = engine::Ref<SlingshotAmmo>(this)] {
        if (self) self->Reset();
      });
}

// stone0 reappears at the front, where stone1 had been heading, and stone1 goes to the back
// unseen, ready to fade in again.
void SlingshotAmmo::Reset() {
  if (stone0) {
    stone0->transform()->set_localPosition(kFrontAt);
    stone0->set_color(engine::Color::white());
  }
  if (stone1) {
    stone1->transform()->set_localPosition(kBackAt);
    stone1->set_color(engine::Color::white().WithAlpha(0));
  }
}

void SlingshotAmmo::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) GiveAmmo();
}

}  // namespace game
