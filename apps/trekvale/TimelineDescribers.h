#pragma once
// What the city timeline adds to the text view: a line with the player's
// stars and each city built on the strip (here, visited or locked, its
// stars, souvenirs and quest marks), and what its play, close and city
// controls do.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The timeline's lines shown now.
std::vector<std::string> TimelineLines();

void AddTimelineDescribers(TextView& view);

}  // namespace trekvale
