#pragma once
// What the living city adds to the text view: a line counting the moving
// vehicles of its road traffic, the walkers' friend and
// social pinpoints (numbered, a tap presses and releases on them), the
// weather display and the weather popup's night button, the suggested
// weather item while it offers itself, and the piggy bank's HUD button and
// popup with its coins, state and time left; and the friends' toplists of
// the job card, the post-job popup and the vertical list, a line each.
#include <optional>
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
class PinPointScript;
}

namespace trekvale {

// What a street question or a night place is and what a tap on it does
// ("street question; opens a question for 10 energy"), and why it is not
// shown when it is not: a tap reaches it folded away or locked all the
// same. None for other places and for a street question already tapped.
std::optional<std::string> StreetOrNightPlace(game::PinPointScript& place);

// The city's night places shown now, as PlaceName gives them.
std::vector<std::string> NightPlaces();

void AddCityLifeDescribers(TextView& view);

}  // namespace trekvale
