#pragma once
// Registers the received-item popup with the current world.
namespace game {

void RegisterEconomyContent();

}  // namespace game
