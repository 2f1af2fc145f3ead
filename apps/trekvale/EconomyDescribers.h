#pragma once
// What the economy adds to the text view: each reward flying in, with its
// "+N" and where it goes, and the received-reward overlay with what it
// waits for; the spending popups' offers on their buttons (refill, video,
// one booster or a pack, an item, the energy overview's items and the
// weather symbols) and the job card's boosters; and the HUD counters while
// they count up to a new total.
#include "TextView.h"

namespace trekvale {

void AddEconomyDescribers(TextView& view);

}  // namespace trekvale
