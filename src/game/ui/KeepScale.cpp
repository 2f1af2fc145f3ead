/*
 * Divides the kept size by the reference's local scale every frame: size 2 against scale 4 gives
 * 0.5.
 */
#include "game/ui/KeepScale.h"

#include "engine/Transform.h"

namespace game {

void KeepScale::Start() {
  if (!RelativeParent && UseParent && transform()->parent())
    RelativeParent = transform()->parent()->gameObject();
  ForceUpdate();
}

void KeepScale::Update() { ForceUpdate(); }

void KeepScale::ForceUpdate() {
  if (!RelativeParent) return;
  const engine::Vector3 s = RelativeParent->transform()->localScale();
  // A zero axis cannot be divided by; the last scale stays.
  if (s.x == 0 || s.y == 0 || s.z == 0) return;
  transform()->set_localScale({sizeToKeepX / s.x, sizeToKeepY / s.y, sizeToKeepZ / s.z});
}

}  // namespace game
