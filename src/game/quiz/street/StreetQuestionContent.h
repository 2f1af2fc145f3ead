#pragma once
// Registers the street question's popup with the current world.
namespace game {

void RegisterStreetQuestionContent();

}  // namespace game
