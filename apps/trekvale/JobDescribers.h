#pragma once
// What the text view tells of the road of a job: a line or more for each
// job screen that is up (the newspaper's slots, the job wheel's bands, the
// selected-job card, the pre-job screen, the quiz, the job game, the
// post-job results), and on the numbered objects of those screens what a
// player needs to pick one (which slot a play button plays, which answer a
// button gives, what an item of the job game pays).
#include <optional>
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
struct JobModel;
}

namespace trekvale {

// "quiz" for a quiz job, else "game <scene>".
std::string JobKind(const game::JobModel& job);
// The lines of the job screens shown now, from the bottom one up.
std::vector<std::string> JobScreenLines();

void AddJobDescribers(TextView& view);

}  // namespace trekvale
