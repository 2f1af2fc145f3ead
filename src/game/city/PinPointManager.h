#pragma once
// The registry of the city's places: it binds backend objects to them and
// refreshes, step by step, which of them show by day and by night.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "game/city/PinPointScript.h"
#include "game/startup/Player.h"

namespace game {

class CurrencyManager;

class PinPointManager : public engine::Behaviour {
 public:
  // The current city's registry, or null.
  static PinPointManager* Instance();
  // Creates the registry of the city and the city's managers.
  static PinPointManager* Init(int64_t cityId, CurrencyManager* cm);

  static PinPointScript* ShowPinpoint(PinPointTypes type, int64_t objectId = 0,
                                      int64_t objectExtra = -1, bool show = true);
  static void RefreshPinpoints();
  static void TimeChanged(DayTime dayOrNight);
};

}  // namespace game
