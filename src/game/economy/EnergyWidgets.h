#pragma once
// The energy widgets of the city HUD: the energy counter opens the refill
// or overview popup, and beside it stand the refill countdown and the
// weather warning symbols.
#include "engine/GameObject.h"

namespace game {

class CityHUD;

inline constexpr const char* kEnergyRefillObject = "EnergyRefill";
inline constexpr const char* kEnergyRefillTimeObject = "EnergyRefillTime";
inline constexpr const char* kEnergyWeatherSymbolsObject = "EnergyWeatherSymbols";

// Adds them to the HUD built under hudObject; needs the HUD's energy counter.
void BuildEnergyWidgets(engine::GameObject* hudObject, CityHUD* hud);

}  // namespace game
