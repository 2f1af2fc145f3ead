#pragma once
// What the text view tells of the question games beside the job quiz: the
// quiz's boosters and header markers, the report flag and the reports
// popup, the city diploma with its run's streak, progress and toplist, the
// street question, and the question community's views. Texts that other
// players wrote are printed as they were typed.
#include <string>
#include <vector>

#include "TextView.h"

namespace trekvale {

// The lines of those screens shown now.
std::vector<std::string> QuizScreenLines();

void AddQuizDescribers(TextView& view);

}  // namespace trekvale
