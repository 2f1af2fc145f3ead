#pragma once
// What the settings controls show, on their line of the text view: a switch
// on or off, a box ticked or not, a slider's value.
#include "TextView.h"

namespace trekvale {

void AddGameDescribers(TextView& view);

}  // namespace trekvale
