#include "game/jobs/JobsContent.h"

namespace game {

void RegisterWheelContent() {}

}  // namespace game
