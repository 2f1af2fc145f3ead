#pragma once
// What quests add to the text view: the character's place and the HUD
// quest button, the conversation's next bubble and answers, the quest card
// with its accept, and the active quest's view with its cancel.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The quest popup's lines shown now.
std::vector<std::string> QuestScreenLines();

void AddQuestDescribers(TextView& view);

}  // namespace trekvale
