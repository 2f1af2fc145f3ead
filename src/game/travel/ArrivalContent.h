#pragma once
// Registers the arrival scene of every city a trip can end in
// ("ArrivingTo" + the city's scene name) and the wide-screen frame it shows.
namespace game {

void RegisterArrivalContent();

}  // namespace game
