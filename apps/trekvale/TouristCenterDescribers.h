#pragma once
// What the tourist center adds to the text view: the gift shop's goods
// and totals, and what its leave, shop, sight-tour and tile buttons do.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

std::vector<std::string> TouristCenterShopLines();

void AddTouristCenterDescribers(TextView& view);

}  // namespace trekvale
