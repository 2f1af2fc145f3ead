#pragma once
// What the level popup adds to the text view: the level shown, its texts
// and its reward, or that it is still asking.
#include "TextView.h"

namespace trekvale {

void AddLevelUpDescribers(TextView& view);

}  // namespace trekvale
