#pragma once
// What the souvenir store adds to the text view: the balances and bag, the
// salesman's mood, the desk and the bargaining slider's range; how far a
// shelf item drags onto the desk, and the carried items to offer.
#include "TextView.h"

namespace trekvale {

void AddSouvenirStoreDescribers(TextView& view);

}  // namespace trekvale
