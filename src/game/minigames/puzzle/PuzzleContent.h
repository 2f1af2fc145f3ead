#pragma once
// Registers what the puzzle games tell the areas below them.

namespace game {

void RegisterPuzzleContent();

}  // namespace game
