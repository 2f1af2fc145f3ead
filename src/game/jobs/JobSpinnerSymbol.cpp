/*
 * Draws the eye to an object with a short scale tween; the component's methods run the free
 * functions on its own transform.
 */
#include "game/jobs/JobSpinnerSymbol.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace game {

void PopScale(engine::Transform* target) {
  if (!target) return;
  target->set_localScale({JobSpinnerSymbol::kPopScale, JobSpinnerSymbol::kPopScale, 1});
  engine::Tweens::Scale(target, {1, 1, 1}, JobSpinnerSymbol::kPopSeconds)
      .SetEase(engine::Ease::OutQuad);
}

void SelectedPopScale(engine::Transform* target) {
  if (!target) return;
  // No start scale is set here, unlike PopScale, so the pulse leaves from whatever scale the
  // object has.
  engine::Tweens::Scale(target, {JobSpinnerSymbol::kPopScale, JobSpinnerSymbol::kPopScale, 1},
                        JobSpinnerSymbol::kPopSeconds)
      .SetEase(engine::Ease::InSine)
      .SetLoops(2, engine::LoopType::Yoyo);
}

void JobSpinnerSymbol::Awake() {
  if (!Sprite) Sprite = GetComponent<engine::SpriteRenderer>();
}

void JobSpinnerSymbol::Pop() { PopScale(transform()); }

void JobSpinnerSymbol::SelectedPop() { SelectedPopScale(transform()); }

}  // namespace game
