#pragma once
// Registers the chest-key reveal with the current world and hands the season
// pass and the cinema to the areas below that report to them.
namespace game {

void RegisterEventsContent();

}  // namespace game
