#pragma once
// Registers the energy popups with the current world.
namespace game {

void RegisterEnergyContent();

}  // namespace game
