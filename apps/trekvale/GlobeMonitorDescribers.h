#pragma once
// The globe's live display in the text view: its three counts and the city
// its tour shows; and, for --globe-monitor, the display opened once the
// player is in his city (it needs his session).
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// "Monitor: Just nu: 3, Nya idag: 1, Aktiva idag: 2; showing Rome (3
// players)"; none off the display.
std::vector<std::string> GlobeMonitorLines();

void AddGlobeMonitorDescribers(TextView& view);

// Switches the globe to the display and opens it as soon as a city has
// loaded; the start-up and login play first as always.
void OpenGlobeMonitorInCity();

}  // namespace trekvale
