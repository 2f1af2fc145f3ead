#pragma once
// What the city event adds to the text view: the HUD's event button with
// its time left, and the event page: title, description, time left, the
// next mission's text and progress, the action it offers and, for a
// calendar event, its days.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The event page's lines shown now.
std::vector<std::string> EventScreenLines();

void AddEventDescribers(TextView& view);

}  // namespace trekvale
