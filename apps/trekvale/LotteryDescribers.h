#pragma once
// What the scratch ticket and the early-access popup add to the text view:
// the ticket's state and prize, each square's tiles left or what it shows
// (dragged across to scratch it), the close button's reveal or close; the
// early-access popup's go button.
#include "TextView.h"

namespace trekvale {

void AddLotteryDescribers(TextView& view);

}  // namespace trekvale
