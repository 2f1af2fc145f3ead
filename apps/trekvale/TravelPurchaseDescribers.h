#pragma once
// What the travel center's purchase adds to the text view: the ticket
// popup (destination, price and saving, energy, wait, the card held or
// offered) with its yes, close and card buttons; the information popup;
// and the tabbed travel center with its tabs and the open tab's cards
// (picture, price, energy, wait).
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The purchase screens' lines shown now.
std::vector<std::string> TravelPurchaseLines();

void AddTravelPurchaseDescribers(TextView& view);

}  // namespace trekvale
