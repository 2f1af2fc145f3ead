#pragma once
// Registers the game's scenes and resource templates with the current world.
namespace game {

void RegisterGameContent();

}  // namespace game
