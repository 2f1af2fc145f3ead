#pragma once
// What the item popup and the bag and wallet buttons add to the text view:
// the item's name, description, purchase line and energy; the use, sell and
// upgrade buttons with what they give; the bag button's fill (told full in
// red at capacity) and the wallet button's offer.
#include "TextView.h"

namespace trekvale {

void AddItemPopupDescribers(TextView& view);

}  // namespace trekvale
