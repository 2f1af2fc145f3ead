#include "game/jobs/JobsContent.h"

namespace game {

void RegisterNewspaperContent() {}

}  // namespace game
