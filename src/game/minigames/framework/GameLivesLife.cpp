/*
 * Slides and fades one life icon whenever its state changes.
 */
#include "game/minigames/framework/GameLivesLife.h"

#include "engine/Tween.h"

namespace game {

void GameLivesLife::SetActive(bool activate) {
  if (activate != active) Animate(activate);
  active = activate;
}

void GameLivesLife::Animate(bool activate) {
  if (!activeSprite) return;
  engine::Transform* t = activeSprite->transform();
  // Stops a running effect first, so a life lost and regained quickly is not pulled both ways.
  engine::Tweens::Kill(activeSprite->gameObject());
  // A horizontal row drops its icons along y, a vertical one along x.
  const bool alongY = horizontal;
  const float from = activate ? -kSlide : 0;
  const float to = activate ? 0 : -kSlide;
  t->set_localPosition(alongY ? engine::Vector3{0, from, kDepth}
                              : engine::Vector3{from, 0, kDepth});
  const engine::Vector3 end =
      alongY ? engine::Vector3{0, to, kDepth} : engine::Vector3{to, 0, kDepth};
  engine::Tweens::MoveLocal(t, end, kSeconds).SetEase(engine::Ease::InOutSine);
  engine::Tweener fade =
      engine::Tweens::Alpha(activeSprite.get(), activate ? 1.0f : 0.0f, kSeconds);
  // The slide out ends after 0.25 seconds; the fade starts at 0.15 and ends at 0.4, so the icon is
  // still partly visible while it moves.
  if (!activate) fade.SetDelay(kFadeOutDelay);
}

}  // namespace game
