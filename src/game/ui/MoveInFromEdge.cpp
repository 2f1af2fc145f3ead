/*
 * Takes the placed local position as the slide's end, and on each enable returns to the start and
 * runs a coroutine that waits for Delay before fading and moving together.
 */
#include "game/ui/MoveInFromEdge.h"

#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/common/Yielders.h"

namespace game {

void MoveInFromEdge::Awake() {
  // Must be read before the object is shifted below, or the offset would become part of the end.
  endPos = transform()->localPosition();
  engine::Vector3 offset{0, 0, 0};
  switch (FromType) {
    case MoveInFromType::Top:
      offset = {0, kDistance, 0};
      break;
    case MoveInFromType::Right:
      offset = {kDistance, 0, 0};
      break;
    case MoveInFromType::Bottom:
      offset = {0, -kDistance, 0};
      break;
    case MoveInFromType::Left:
      offset = {-kDistance, 0, 0};
      break;
  }
  startPos = endPos + offset;
  transform()->set_localPosition(startPos);
}

void MoveInFromEdge::OnEnable() {
  transform()->set_localPosition(startPos);
  StartCoroutine(MoveIn());
}

engine::Routine MoveInFromEdge::MoveIn() {
  co_await Yielders::Get(Delay);
  // The fade lasts Time, while the move takes kMoveSeconds whatever Time is.
  if (auto* fader = GetComponent<AlphaScript>()) fader->Animate(0, 1, Time);
  engine::Ref<engine::Transform> self = transform();
  const engine::Vector3 end = endPos;
  engine::Tweens::MoveLocal(transform(), end, kMoveSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([self, end] {
        // Lands on the exact end, if the object still exists.
        if (self) self->set_localPosition(end);
      });
}

}  // namespace game
