#pragma once
// Hands the city and the ad gate the travel's tickets and trips.
namespace game {

void RegisterTravelContent();

}  // namespace game
