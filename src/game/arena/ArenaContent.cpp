#include "game/arena/ArenaContent.h"

#include "game/arena/PvPManager.h"
#include "game/city/CityController.h"

namespace game {

void RegisterArenaContent() { CityController::hooks().initLeagues = &PvPManager::Init; }

}  // namespace game
