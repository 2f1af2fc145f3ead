#pragma once
// What the passport's profile page adds to the text view: his registration
// as the page holds it, the wheel the pickers open, the personal-data
// popup, and what each of their controls does.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The profile page's lines while it is the page shown; the wheel's while
// it is open; none otherwise.
std::vector<std::string> PassportProfileLines();

void AddPassportProfileDescribers(TextView& view);

}  // namespace trekvale
