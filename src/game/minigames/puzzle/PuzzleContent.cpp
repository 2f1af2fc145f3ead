/*
 * Gives the job results a test for either puzzle controller; the search runs whenever the hook is
 * called, so it sees the scene of that moment.
 */
#include "game/minigames/puzzle/PuzzleContent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/minigames/framework/JobResults.h"
#include "game/minigames/puzzle/ImageGameController.h"
#include "game/minigames/puzzle/SortGameController.h"

namespace game {

void RegisterPuzzleContent() {
  JobResults::hooks().puzzleGameInScene = [] {
    return engine::FindObjectOfType<ImageGameController>() ||
           engine::FindObjectOfType<SortGameController>();
  };
}

}  // namespace game
