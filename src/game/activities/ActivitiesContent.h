#pragma once
// Hands the city the activities' managers: encounters, quests and sights.
namespace game {

void RegisterActivitiesContent();

}  // namespace game
