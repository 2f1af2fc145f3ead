/*
 * Overrides two engine hooks with empty bodies, so neither does anything.
 */
#include "game/common/ExportSpriteSheet.h"

namespace game {

void ExportSpriteSheet::Awake() {}

void ExportSpriteSheet::OnEnable() {}

}  // namespace game
