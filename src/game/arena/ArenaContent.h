#pragma once
// Hands the league manager to the city, which makes it once it is shown.
namespace game {

void RegisterArenaContent();

}  // namespace game
