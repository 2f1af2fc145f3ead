#pragma once
// What the invite popup adds to the text view: the step shown or the
// tickets waiting, and what its controls do; the city menu's invite entry
// and the passport's achievement ribbon.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The invite popup's line, or none while it is not up.
std::vector<std::string> InviteScreenLines();
void AddInviteDescribers(TextView& view);

}  // namespace trekvale
