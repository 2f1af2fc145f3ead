#include "game/activities/ReceivedCityStar.h"

#include "engine/Debug.h"

namespace game {

void ReceivedCityStar::Show() { engine::Debug::Log(kShowLog); }

}  // namespace game
