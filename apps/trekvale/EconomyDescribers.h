#pragma once
// What the economy adds to the text view: each reward flying in, with its
// "+N" and where it goes, and the received-reward overlay with what it
// waits for; the spending popups' offers on their buttons (refill, video,
// booster packs, items); the HUD counters while they count up to a new
// total; and in a city, how far the picture is zoomed and moved.
#include "TextView.h"

namespace trekvale {

void AddEconomyDescribers(TextView& view);

}  // namespace trekvale
