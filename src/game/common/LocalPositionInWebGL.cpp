/*
 * Both hooks are empty, so Postion is never applied here.
 */
#include "game/common/LocalPositionInWebGL.h"

namespace game {

void LocalPositionInWebGL::Awake() {}

void LocalPositionInWebGL::OnEnable() {}

}  // namespace game
