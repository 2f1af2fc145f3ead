#pragma once
// What the passport timeline adds to the text view: the page shown of how
// many, the statistics page's transport, notable cities, ratings and
// support id, and what the page buttons, the support id and the city
// timeline's passport button do.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The timeline's and its statistics page's lines shown now.
std::vector<std::string> PassportTimelineLines();

void AddPassportTimelineDescribers(TextView& view);

}  // namespace trekvale
