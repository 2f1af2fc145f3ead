/*
 * Places this object beside another one, using the widths that ScreenFit measures for both. It
 * aligns at start and then every frame, or with setOnce just once more, at the first update.
 */
#include "game/ui/AlignPositionScript.h"

#include "engine/Transform.h"
#include "game/ui/ScreenFit.h"

namespace game {

void AlignPositionScript::Start() { Align(); }

void AlignPositionScript::Update() {
  if (setOnce) {
    if (setOnceDone) return;
    setOnceDone = true;
  }
  Align();
}

void AlignPositionScript::Align() {
  if (!objectToAlignWith) return;
  const engine::Vector3 o = objectToAlignWith->transform()->position();
  const float ow = ScreenFit::HalfExtents(objectToAlignWith.get()).x * 2;
  const float mw = ScreenFit::HalfExtents(gameObject()).x * 2;
  // With the other object at x 10 and 4 wide, this one 2 wide and a margin of 1, the right side
  // gives 10 + 2 + 1 + 1 = 14 and the left side 6.
  const float x =
      alignRight ? o.x + ow / 2 + mw / 2 + marginSpace : o.x - ow / 2 - mw / 2 - marginSpace;
  transform()->set_position({x, o.y, transform()->position().z});
}

}  // namespace game
