#pragma once
// Registers the city diploma's popups (the diploma, its toplist and the
// progress over all cities) with the current world.
namespace game {

void RegisterCityDiplomaContent();

}  // namespace game
