#pragma once
// What the souvenir store adds to the text view: the balances and bag, the
// salesman's mood, the desk and the bargaining slider's range.
#include "TextView.h"

namespace trekvale {

void AddSouvenirStoreDescribers(TextView& view);

}  // namespace trekvale
