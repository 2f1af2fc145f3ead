#include "game/minigames/framework/JobGameContent.h"

namespace game {

void RegisterJobGameContent() {}

}  // namespace game
