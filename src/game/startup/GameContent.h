#pragma once
// Registers the game's scenes and resource templates with the current world;
// each area registers its own, beside its builders.
namespace game {

void RegisterGameContent();

}  // namespace game
