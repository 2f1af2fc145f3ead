#pragma once
// Registers the city scenes with the current world.
namespace game {

void RegisterCityContent();

}  // namespace game
