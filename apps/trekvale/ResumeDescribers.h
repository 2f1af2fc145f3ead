#pragma once
// What the job résumé adds to the text view: each row's job (or chain of
// three levels) with its diploma, crown and whether it was played, the
// sort buttons with the order they sort by, and the job popup's
// locations.
#include <optional>
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
class ResumePopup;
}

namespace trekvale {

// A row of the résumé as its line tells it; none for an object that is no
// row.
std::optional<std::string> ResumeRow(const engine::GameObject& row);
// The rows of the popup in the order it sorts them.
std::vector<std::string> ResumeRows(const game::ResumePopup& popup);
// "name", "diploma", "diploma reversed", "crown".
std::string ResumeOrderName(int order);

void AddResumeDescribers(TextView& view);

}  // namespace trekvale
