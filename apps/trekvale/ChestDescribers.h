#pragma once
// What the key chest adds to the text view: the HUD chest button with its
// keys, countdown or "Ready!", the tooltip a tap brings up, and each reward
// the claim overlay reveals per tap.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The chest, tooltip and claim lines shown now.
std::vector<std::string> ChestScreenLines();

void AddChestDescribers(TextView& view);

}  // namespace trekvale
