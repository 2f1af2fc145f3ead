#pragma once
// What encounters add to the text view: a street question's place that
// opens the waiting encounter, the character's bubble and its next-bubble
// button, and the player's numbered answers with their rewards.
#include <string>
#include <vector>

#include "TextView.h"
#include "game/activities/Encounter.h"

namespace trekvale {

// The encounter popup's lines shown now.
std::vector<std::string> EncounterScreenLines();
// An answer as the view and autoplay name it: its text and its reward.
std::string EncounterAnswerText(const game::EncounterConversationAnswer& answer);

void AddEncounterDescribers(TextView& view);

}  // namespace trekvale
