#include "game/city/PinPointManager.h"

namespace game {

PinPointManager* PinPointManager::Instance() { return nullptr; }
PinPointManager* PinPointManager::Init(int64_t, CurrencyManager*) { return nullptr; }
PinPointScript* PinPointManager::ShowPinpoint(PinPointTypes, int64_t, int64_t, bool) {
  return nullptr;
}
void PinPointManager::RefreshPinpoints() {}
void PinPointManager::TimeChanged(DayTime) {}

}  // namespace game
