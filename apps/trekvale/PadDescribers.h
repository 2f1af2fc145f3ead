#pragma once
// What the Pad adds to the text view: the city with its stars claimed, the
// tabs with their badges, the tasks page's rows with their counts and
// claim buttons, the extra tasks with their rewards, the sight cards, the
// milestones, the news with their hearts, the city switcher, and the
// overlay of a newly earned city star.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The Pad's lines shown now.
std::vector<std::string> PadScreenLines();

void AddPadDescribers(TextView& view);

}  // namespace trekvale
