#pragma once
// What the older job newspaper adds to the text view: the paper (or the
// city's twin of it) with its title, its ads and their state, the new-paper
// offer and the golden job with its countdown; an ad's detail popup; the
// phone call with its number, the ringing dots, the talk and the answer;
// the older post-job popup's values; the tourist center with its job card;
// and the wheel's onboarding overlay. Each control says what a tap does.
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
class JobNewsJobPrefab;
}  // namespace game

namespace trekvale {

// An ad as its line tells it: "Pizza baker; game PizzaGame; open".
std::string AdLine(const game::JobNewsJobPrefab& ad);
// The ad's state alone: "open", "applied", "rejected by phone", ...
std::string AdState(const game::JobNewsJobPrefab& ad);
// Whether an ad can be applied for now: shown, open, and the paper holds
// no job.
bool AdOpen(const game::JobNewsJobPrefab& ad);
// The lines of the newspaper screens shown now.
std::vector<std::string> NewsScreenLines();

void AddNewsDescribers(TextView& view);

}  // namespace trekvale
