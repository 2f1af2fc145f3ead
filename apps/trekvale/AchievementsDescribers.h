#pragma once
// What the achievements add to the text view: the list's rows with their
// name, description, progress, reward and claim button, and the banner of
// a reached achievement.
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
class AchievementItemScript;
}  // namespace game

namespace trekvale {

// One row as the text view prints it.
std::string AchievementRowLine(const game::AchievementItemScript& row);
// The list's and the banner's lines shown now.
std::vector<std::string> AchievementsScreenLines();

void AddAchievementsDescribers(TextView& view);

}  // namespace trekvale
