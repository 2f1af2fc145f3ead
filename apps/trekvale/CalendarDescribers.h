#pragma once
// The monthly reward calendar in the text view: its HUD button, the month's
// tiles with their states, and what the claim button claims.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

void AddCalendarDescribers(TextView& view);

// The open calendar's lines, as the text view heads the screen with them.
std::vector<std::string> CalendarScreenLines();

}  // namespace trekvale
