#pragma once
// What the text view tells of a job mini game: its intro panel, the
// countdown, play (the salary counter, the timer or the lives, and for the
// dart game where the dart in hand is and where the board's centre), the
// end popup and its continue offers.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The lines of the mini-game screens shown now, from the bottom one up.
std::vector<std::string> MiniGameScreenLines();

// What the game's buttons do; the lines come with the job screens'.
void AddMiniGameDescribers(TextView& view);

}  // namespace trekvale
