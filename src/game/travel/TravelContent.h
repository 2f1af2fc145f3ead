#pragma once
// Hands the city and the ad gate the travel's tickets and trips, builds the
// HUD ticket into every city and registers the departure popups.
namespace game {

void RegisterTravelContent();

}  // namespace game
