#pragma once
// The season pass in the text view: its HUD button, and the popup's tiers,
// token bar and missions with what each button claims.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

void AddPassDescribers(TextView& view);

// The open pass popup's lines, as the text view heads the screen with them.
std::vector<std::string> PassScreenLines();

}  // namespace trekvale
