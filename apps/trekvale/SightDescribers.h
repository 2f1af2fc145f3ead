#pragma once
// What the sights add to the text view: the sight's card with its price and
// start button, which starts the souvenir quiz; the result with its coins,
// its tap to continue and fast-forward; and the next sight's cinematic.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The sight screens' lines shown now.
std::vector<std::string> SightScreenLines();

void AddSightDescribers(TextView& view);

}  // namespace trekvale
