#pragma once
// What the daily rewards and the coin gift to friends add to the text view:
// the streak's tiles against today, and the friends to tick with their
// check marks.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

void AddDailyDescribers(TextView& view);
// The lines of whichever of the two popups is up, for autoplay.
std::vector<std::string> DailyScreenLines();

}  // namespace trekvale
