#include "game/travel/TravelTicketsManager.h"

namespace game {

TravelTicketsManager* TravelTicketsManager::Instance() { return nullptr; }
TravelTicketsManager* TravelTicketsManager::Init(int64_t) { return nullptr; }
void TravelTicketsManager::RenderTicket(const Json&, bool) {}

}  // namespace game
