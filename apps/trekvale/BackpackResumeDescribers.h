#pragma once
// What the backpack's résumé view adds to the text view: its diploma total
// and order, each tile's job or chain with its diplomas, and the three
// sort buttons.
#include "TextView.h"

namespace trekvale {

void AddBackpackResumeDescribers(TextView& view);

}  // namespace trekvale
