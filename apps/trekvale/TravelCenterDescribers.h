#pragma once
// What the travel center adds to the text view: its billboards' rows with
// their prices and waits, which billboard is in front, and its buttons.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// "Travel center: coins 1000; in front: flights", then a line per billboard.
std::vector<std::string> TravelCenterLines();

void AddTravelCenterDescribers(TextView& view);

}  // namespace trekvale
