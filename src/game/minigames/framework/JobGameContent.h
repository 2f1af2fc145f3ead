#pragma once
// Registers the job game scenes with the current world.
namespace game {

void RegisterJobGameContent();

}  // namespace game
