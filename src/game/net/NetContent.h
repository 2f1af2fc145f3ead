#pragma once
// Registers the request client's error popup with the current world.
namespace game {

void RegisterNetContent();

}  // namespace game
