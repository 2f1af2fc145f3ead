#include "game/ui/SetWorldScale.h"

#include "engine/Transform.h"

namespace game {

void SetWorldScale::Start() {
  const float parentX = transform()->parent() ? transform()->parent()->lossyScale().x : 1;
  if (parentX == 0) return;  // a collapsed parent: no scale would fit
  const float s = ScaleToSet / parentX;
  transform()->set_localScale({s, s, s});
}

}  // namespace game
