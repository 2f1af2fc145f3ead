#pragma once
// What the older travel scenes and the sight photo scene add to the text
// view: the globe turning towards its target, the fades and the arrival;
// the photo scene's purse, picture, giving buttons, camera and photo.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// Those screens' lines shown now.
std::vector<std::string> OlderTravelScreenLines();

void AddOlderTravelDescribers(TextView& view);

}  // namespace trekvale
