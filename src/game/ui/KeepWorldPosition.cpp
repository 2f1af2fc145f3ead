/*
 * Captures the world position on each enable and rewrites it every update.
 */
#include "game/ui/KeepWorldPosition.h"

namespace game {

void KeepWorldPosition::OnEnable() { originalPosition = transform()->position(); }

void KeepWorldPosition::Update() { transform()->set_position(originalPosition); }

}  // namespace game
