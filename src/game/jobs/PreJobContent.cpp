#include "game/jobs/JobsContent.h"

namespace game {

void RegisterPreJobContent() {}

}  // namespace game
