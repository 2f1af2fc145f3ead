#pragma once
// What the globe's side controls add to the text view: the city list with
// its rows (name, stars, here, visited or locked) while it is in, the
// travel history's legs while it is shown, and what the list button, a
// row, the early-access button, the history button and back do.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// "City list: Rome (here, 2 stars), Lisbon (visited, 5 stars), ..." while
// the list is in.
std::vector<std::string> GlobeListLines();
// One text a leg drawn: "bus from Rome to Lisbon".
std::vector<std::string> HistoryLegs();

void AddGlobeListDescribers(TextView& view);

}  // namespace trekvale
