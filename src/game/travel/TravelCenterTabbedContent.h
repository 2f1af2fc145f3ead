#pragma once
// Registers the tabbed travel center, as a popup template and a popup
// scene, and the city pictures its cards show.
namespace game {

void RegisterTravelCenterTabbedContent();

}  // namespace game
