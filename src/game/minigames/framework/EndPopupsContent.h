#pragma once
// Registers the end popups of the job mini games and their continue offers
// with the current world.
namespace game {

void RegisterEndPopupsContent();

}  // namespace game
