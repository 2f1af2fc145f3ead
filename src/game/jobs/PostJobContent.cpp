#include "game/jobs/JobsContent.h"

namespace game {

void RegisterPostJobContent() {}

}  // namespace game
