#pragma once
// What the Pad's invite and campaign rows add to the text view: the invite
// count with its reward and the campaigns with their goals, rewards and
// states, and their buttons (invite, claim, install, help).
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The invite and campaign rows shown now on the Pad's tasks page.
std::vector<std::string> PadTaskLines();

void AddPadTaskDescribers(TextView& view);

}  // namespace trekvale
