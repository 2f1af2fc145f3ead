#pragma once
// Registers the start-up scenes, the loading covers and the intro film with the current world.
namespace game {

void RegisterStartupContent();

}  // namespace game
