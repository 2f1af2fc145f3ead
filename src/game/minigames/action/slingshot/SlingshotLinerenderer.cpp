/*
 * Sets the band's two points again each frame, since the pouch moves.
 */
#include "game/minigames/action/slingshot/SlingshotLinerenderer.h"

namespace game {

void SlingshotLinerenderer::Update() {
  if (!liner || !bag) return;
  liner->SetPositions({transform()->position(), bag->position()});
}

}  // namespace game
